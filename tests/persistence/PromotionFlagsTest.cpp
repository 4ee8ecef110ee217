/*
 * Checks the two ways by which flags reach the N_Promocao row of a product: a field that asks for
 * confirmation when it is left with a changed value, and a dialog that saves four marks together.
 * Both keep to one remembered state, so the last test goes from one to the other and compares the
 * screen, the boxes and stored(). An answer has to be queued before the focus leaves the field,
 * because the question comes up at that moment.
 */
#include "SheetWritesFixture.h"

// The promotion flag fields and the Flags dialog, driven through the
// session driver; the family starts with flags 3, 101, 7 and letter B.
namespace {

using namespace precifix;
using namespace precifix::test;

class PromotionFlagsTest : public SheetWritesFixture {
protected:
    void SetUp() override {
        SheetWritesFixture::SetUp();
        // The row must exist before the load, which fills the fields from it.
        exec("valdor.fdb",
             "insert into N_Promocao (Produto, flag1, flag2, flag3, flag_abc) values (1000001, 3, "
             "101, 7, 'B')");
        load(1000001);
    }

    QString stored() {
        const db::Result r =
            query("select flag1, flag2, flag3, flag_abc from N_Promocao where Produto = 1000001");
        // The quotes make an empty letter visible, as in "123 0 7 ''".
        return QString("%1 %2 %3 '%4'")
            .arg(r.value("flag1").toString(), r.value("flag2").toString(),
                 r.value("flag3").toString(), r.value("flag_abc").toString());
    }
};

// Ties a field to its column and to the exact question it asks; loaded must stay in step with the
// row SetUp inserts.
struct FlagField {
    const char* field;
    const char* column;
    const char* loaded;
    const char* question;
};
const FlagField kFlagFields[] = {
    {"ePromoComissao", "flag1", "3", "Confirma a altaração da promoção de comissão?"},
    {"ePromoNumerica", "flag2", "101", "Confirma a altaração da promoção numérica?"},
};

std::string QuestionBox(const FlagField& f) {
    return "box question \"Confirmação\" \"" + std::string(f.question) + "\"\n";
}

// Entering the field first makes the move to eQuantMaxima a real exit, which is what sets off the
// comparison and the question.
QString Leave(const FlagField& f) { return QString("focus %1\nfocus eQuantMaxima\n").arg(f.field); }

TEST_F(PromotionFlagsTest, AFlagFieldAsksOnceItChangedAndWritesOnlyWhatTheClerkConfirms) {
    for (const FlagField& f : kFlagFields) {
        const auto storedFlag = [&] {
            // No where clause is needed, as SetUp's row is the only one in the table.
            return query(QString("select %1 from N_Promocao").arg(f.column))
                .value(f.column)
                .toString();
        };
        EXPECT_EQ(play(Leave(f)), "") << f.field;
        EXPECT_EQ(play(QString("focus %1\ntype %1 55\nanswer no\n").arg(f.field) + Leave(f)),
                  QuestionBox(f))
            << f.field;
        EXPECT_EQ(storedFlag(), f.loaded) << f.field;
        // After "no" the field still shows 55 while 3 or 101 is remembered, so leaving it asks
        // again without anything being typed.
        EXPECT_EQ(play("answer yes\n" + Leave(f)), QuestionBox(f)) << f.field;
        EXPECT_EQ(storedFlag(), "55") << f.field;
        // The confirmed 55 is now the remembered value, so the same exit is silent.
        EXPECT_EQ(play(Leave(f)), "") << f.field;
    }
    EXPECT_EQ(stored(), "55 55 7 'B'");
    load(1000001);
    EXPECT_EQ(play("print ePromoComissao ePromoNumerica\n"),
              "ePromoComissao=55\nePromoNumerica=55\n");
}

TEST_F(PromotionFlagsTest, AValueTheDatabaseRefusesIsNotRememberedSoLeavingAgainAsksAgain) {
    for (const FlagField& f : kFlagFields) {
        // Beyond the column's integers.
        run(QString("focus %1\ntype %1 9999999999\nanswer yes\n").arg(f.field) + Leave(f));
        // The question comes first and the report of the failed write second; the assertion guards
        // the index used below.
        ASSERT_EQ(ui.boxes().size(), 2u) << f.field;
        EXPECT_EQ(ui.boxes()[1].kind, "info") << f.field;  // the exception report
        EXPECT_TRUE(ui.boxes()[1].text.contains("overflow", Qt::CaseInsensitive))
            << ui.boxes()[1].text.toStdString();
        ui.clearBoxes();
        EXPECT_EQ(play("answer no\n" + Leave(f)), QuestionBox(f)) << f.field;
        EXPECT_EQ(stored(), "3 101 7 'B'") << f.field;
        ui.clearBoxes();
        // Typing the loaded value back matches what is still remembered, so nothing is asked. Had
        // the refused number been remembered, this would count as a change.
        run(QString("type %1 %2\n").arg(f.field, f.loaded) + Leave(f));
        EXPECT_EQ(boxTexts(), QStringList()) << f.field;
    }
}

TEST_F(PromotionFlagsTest, TheDialogEditsTheFourMarksAndTheFieldsShowWhatItSaved) {
    // What a field wrote is what the dialog starts from.
    run("focus ePromoComissao\ntype ePromoComissao 4\nanswer yes\nfocus eQuantMaxima\n");
    ui.clearBoxes();
    // Button2 closes the dialog without saving, so the C and the 9 are dropped.
    EXPECT_EQ(play("click btFlags\nprint eFlag1 eFlag2 eFlag3 eFlagAbc focus\n"
                   "select eFlagAbc C\ntype eFlag3 9\nclick Button2\n"
                   "print ePromoComissao ePromoNumerica\n"),
              "eFlag1=4\neFlag2=101\neFlag3=7\neFlagAbc=B\nfocus=eFlag1\n"
              "ePromoComissao=4\nePromoNumerica=101\n");
    EXPECT_EQ(stored(), "4 101 7 'B'");  // cancelled

    // Letters and signs never reach a flag, three digits at the most, an
    // empty flag is 0 and the empty item an empty letter.
    EXPECT_EQ(play("click btFlags\ntype eFlag1 1a2-34\nkey Enter\nprint eFlag1 focus\n"
                   "type eFlag2 \"\"\ntype eFlag3 x\nselect eFlagAbc \"\"\n"
                   "focus eFlagAbc\nkey Enter\nprint focus\nkey Enter\n"
                   "print ePromoComissao ePromoNumerica\n"),
              "eFlag1=123\nfocus=eFlag2\nfocus=btOk\nePromoComissao=123\nePromoNumerica=0\n");
    EXPECT_EQ(stored(), "123 0 7 ''");
    // The fields remember the saved flags: leaving them asks nothing.
    EXPECT_EQ(play("focus ePromoNumerica\nfocus ePromoComissao\nfocus eQuantMaxima\n"), "");
    // Opening the dialog once more shows that the 0 and the empty letter come back as they were
    // saved.
    EXPECT_EQ(play("click btFlags\nprint eFlag1 eFlag2 eFlag3 eFlagAbc\nclick btOk\n"),
              "eFlag1=123\neFlag2=0\neFlag3=7\neFlagAbc=\n");
    EXPECT_EQ(boxTexts(), QStringList());
}

}  // namespace
