// The window that offers the documents left by an editor that ended
// without saving them.
#include "ui/RecoveryDialog.h"
#include "platform/model/ModelToolkit.h"
#include "platform/model/ModelWindow.h"

#include <gtest/gtest.h>
#include <optional>

namespace rilo {
namespace {

// time and edited differ by 27 seconds; the listed 01:02:03 shows that the list displays edited.
// The recovery file name is the same for every offer.
RecoveryOffer offer(const QString& path, qint64 size) {
    RecoveryOffer o;
    o.file = u"/state/recovery/x.rilo-recovery"_qs;
    o.header.path = path;
    o.header.time = QDateTime(QDate(2026, 12, 14), QTime(1, 2, 30));
    o.header.edited = QDateTime(QDate(2026, 12, 14), QTime(1, 2, 3));
    o.textSize = size;
    return o;
}

// Public, for the table of ways out to reach.
class RecoveryDialogTest : public ::testing::Test {
public:
    // The second offer has an empty path and a size below 1 KB, which exercises the new-document
    // label and the bytes unit.
    void SetUp() override {
        owner->show();
        dialog.open({offer(u"/home/u/ページ.html"_qs, 2048), offer({}, 10)},
                    [this](RecoveryChoice c) { choices.push_back(c); });
    }
    // The static_cast relies on the model toolkit creating ModelWindow instances.
    ModelWindow& window() { return static_cast<ModelWindow&>(*dialog.window); }
    ModelMessageBox& messages() { return tk.messageBox_; }

    ModelToolkit tk;
    std::unique_ptr<Window> owner = tk.createWindow(WindowKind::Main);
    RecoveryDialog dialog{tk, *owner};
    std::vector<RecoveryChoice> choices;
};

TEST_F(RecoveryDialogTest, ListsEachFileWithTheTimeOfItsLastEditAndItsSize) {
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().caption(), u"文書の復元"_qs);
    EXPECT_EQ(dialog.intro->caption(), RecoveryDialog::introFor(2));
    ASSERT_EQ(dialog.list->count(), 2);
    // 2048 bytes is 2048 / 1024 = 2.0 KB, written with one decimal.
    EXPECT_EQ(dialog.list->item(0), u"/home/u/ページ.html　2026/12/14 01:02:03　2.0 KB"_qs);
    EXPECT_EQ(dialog.list->item(1), u"（新規文書）　2026/12/14 01:02:03　10 バイト"_qs);
    EXPECT_EQ(dialog.restoreButton->caption(), u"復元"_qs);
    EXPECT_EQ(dialog.discardButton->caption(), u"破棄"_qs);
    EXPECT_EQ(dialog.laterButton->caption(), u"後で"_qs);
    // Sizes below 1024 are shown in whole bytes; 1536 / 1024 gives 1.5 KB, and 50 << 20 is
    // 52428800, which gives 50.0 MB.
    for (const auto& [bytes, text] :
         std::initializer_list<std::pair<qint64, QString>>{{0, u"0 バイト"_qs},
                                                           {1023, u"1023 バイト"_qs},
                                                           {1536, u"1.5 KB"_qs},
                                                           {qint64(50) << 20, u"50.0 MB"_qs}})
        EXPECT_EQ(RecoveryDialog::sizeText(bytes), text);
}

// Each way out gives one answer and closes the window; 破棄 only after Yes
// to its question, and closing the window keeps the files for later.
TEST_F(RecoveryDialogTest, EachButtonSaysWhatTheUserChoseOnce) {
    // Each row gives an action, the queued answers to the message box, and the single choice
    // expected; nullopt means no choice is made and the window stays open.
    const struct {
        const char* what;
        std::function<void(RecoveryDialogTest&)> act;
        std::deque<MessageBox::Answer> answers;
        std::optional<RecoveryChoice> choice;
    } cases[] = {
        {"復元", [](auto& t) { t.dialog.restoreButton->click(); }, {}, RecoveryChoice::Restore},
        {"後で", [](auto& t) { t.dialog.laterButton->click(); }, {}, RecoveryChoice::Later},
        {"the close box", [](auto& t) { t.window().close(); }, {}, RecoveryChoice::Later},
        {"破棄, Yes",
         [](auto& t) { t.dialog.discardButton->click(); },
         {MessageBox::Answer::Yes},
         RecoveryChoice::Discard},
        {"破棄, No",
         [](auto& t) { t.dialog.discardButton->click(); },
         {MessageBox::Answer::No},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        choices.clear();
        messages().shown.clear();
        // Answers are set per case, since the message box takes them from this queue.
        messages().answers = c.answers;
        // Every case reopens the same dialog object with a single offer.
        dialog.open({offer(u"/a.html"_qs, 1)},
                    [this](RecoveryChoice ch) { choices.push_back(ch); });
        c.act(*this);
        if (c.choice) {
            EXPECT_EQ(choices, std::vector{*c.choice});
            EXPECT_FALSE(window().isVisible());
        } else {
            EXPECT_TRUE(choices.empty());
            EXPECT_TRUE(window().isVisible());
        }
        // The discard question appears once for each queued answer; the other ways out show no
        // message at all.
        EXPECT_EQ(messages().shown.size(), c.answers.size());
        if (!c.answers.empty()) {
            // The question is worded for one file and is shown with Yes and No buttons, an
            // exclamation icon, and the second button as the default.
            EXPECT_EQ(messages().shown[0].text, RecoveryDialog::discardQuestion(1));
            EXPECT_EQ(
                messages().shown[0].style,
                (ModelMessageBox::Style{MessageBox::Buttons::YesNo, MessageBox::Icon::Exclamation,
                                        MessageBox::DefaultButton::Second}));
        }
    }
}

} // namespace
} // namespace rilo
