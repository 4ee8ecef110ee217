#include "EngineFixture.h"

using namespace precifix;

TEST_F(EngineTest, Smoke) {
    put("eNF", "100,00");
    put("ePedido", "100,00");
    engine.RunCalculation();
    EXPECT_EQ(text("eCusto"), "");
}
