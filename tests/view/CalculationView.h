#pragma once

#include "CalculationSheet.h"
#include "Form.h"
#include "ScriptedUi.h"
#include "StoreBlocks.h"
#include "WindowViews.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace precifix::test {

// The calculation window's controls in their design state, shown through
// their view at the design size; handlers are wired by each test as the
// window would.
class CalculationView : public testing::Test {
protected:
    void SetUp() override {
        BuildCalculationSheet(form);
        StoreBlocks::addTo(form);
        view = CreateView(form);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    template <class W = QWidget>
    W* widget(const QString& name) {
        auto* w = view->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }

    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    std::unique_ptr<QWidget> view;
};

}  // namespace precifix::test
