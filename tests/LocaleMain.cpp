// The main of the test programs whose number texts must not follow the
// process locale. A Qt application adopts the environment's locale
// (setlocale(LC_ALL, "")), so the tests do the same; ctest runs them once as
// they are and once under LC_ALL=pt_BR.UTF-8, the stores' locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::setlocale(LC_ALL, "")) {
        const char* wanted = std::getenv("LC_ALL");
        std::fprintf(stderr, "locale %s is not installed (tools/install-deps.sh makes it)\n",
                     wanted ? wanted : "(from LANG)");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
