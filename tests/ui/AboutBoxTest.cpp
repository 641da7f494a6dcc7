// The about box: its look, its life beside the editor window, and the
// system-information launcher against registry fixtures.
#include "platform/RegistryFile.h"
#include "platform/model/ModelToolkit.h"
#include "support/ApplicationFixture.h"
#include "support/EditorDriver.h"
#include "support/Layout.h"
#include "ui/Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// The exact text of the message the launcher must show whenever it starts nothing usable. It is
// compared in full, together with the title and style, in StartSysInfoFollowsTheRegistry.
const QString NotAvailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

class AboutBoxTest : public test::ApplicationFixture {
protected:
    // Fires the splash window's first timer and then drains the event queue, so whatever that
    // timer sets off has finished before a test chooses a menu item.
    void SetUp() override {
        startApplication();
        splashWindow().timers.at(0)->fire();
        tk.processEvents();
    }
    test::EditorDriver ui{tk};
    // Dereferences app->about() without a check. Call it only between openAbout and the box's
    // removal; tests that expect the box gone check the pointer itself instead.
    AboutBox& about() { return *app->about(); }
    // These casts rely on the application running on the model toolkit, whose objects record
    // fields such as kind, showCount, isDefault and font for the tests to read.
    ModelWindow& aboutWindow() { return static_cast<ModelWindow&>(*about().window); }
    ModelButton& button(Button* b) { return static_cast<ModelButton&>(*b); }
    ModelLabel& label(Label* l) { return static_cast<ModelLabel&>(*l); }
    // Opens the box through the editor's menu item, the same path the user takes.
    void openAbout() { ui.choose(QStringLiteral("aboutItem")); }
};

TEST_F(AboutBoxTest, OpensFromTheMenuAsDesigned) {
    openAbout();
    ASSERT_NE(app->about(), nullptr);
    AboutBox& a = about();
    EXPECT_EQ(aboutWindow().kind, WindowKind::Dialog);
    EXPECT_TRUE(aboutWindow().isVisible());
    EXPECT_TRUE(aboutWindow().isActive());
    EXPECT_EQ(aboutWindow().caption(), QStringLiteral("Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(aboutWindow().backColor, 0u);
    EXPECT_EQ(a.picture->picture(), QStringLiteral("about"));
    EXPECT_EQ(a.versionLabel->caption(), QStringLiteral("Ver. 1.2.8"));
    EXPECT_TRUE(label(a.versionLabel).font.bold);
    // Each credit label's caption must hold a full-width colon and use foreground colour 0.
    for (Label* credit : a.descriptionLabels) {
        EXPECT_TRUE(credit->caption().contains(QStringLiteral("：")));
        EXPECT_EQ(label(credit).foreColor, 0u);
    }
    EXPECT_EQ(a.noteLabel->caption(),
              QStringLiteral("\u3000ご使用時は付属のReadMeをよくお読みください。"));
    EXPECT_EQ(label(a.noteLabel).foreColor, 0x00FFFFFFu);
    EXPECT_EQ(label(a.noteLabel).font, (FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 10.2}));
    EXPECT_EQ(a.okButton->caption(), QStringLiteral("OK"));
    EXPECT_TRUE(button(a.okButton).isDefault);
    EXPECT_TRUE(button(a.okButton).isCancel);
    EXPECT_EQ(a.systemInfoButton->caption(), QStringLiteral("ｼｽﾃﾑ情報."));

    // The version and the credits are written on the picture; below it the
    // note, OK and ｼｽﾃﾑ情報. stand in a row, none over another, within the
    // window's width.
    const test::Placed picture("picture", a.picture), version("version", a.versionLabel),
        credit0("credit 0", a.descriptionLabels[0]), credit1("credit 1", a.descriptionLabels[1]),
        note("note", a.noteLabel), ok("OK", a.okButton),
        systemInfo("system info", a.systemInfoButton);
    // The version and both credits must lie within the picture, and no two of them may overlap.
    EXPECT_TRUE(test::allOn(picture, {version, credit0, credit1}));
    EXPECT_TRUE(test::noTwoOverlap({version, credit0, credit1}));
    EXPECT_TRUE(test::inARow({note, ok, systemInfo}));
    for (const test::Placed& below : {note, ok, systemInfo})
        EXPECT_TRUE(test::inAColumn({picture, below}));
    EXPECT_LE(systemInfo.right(), aboutWindow().scaleWidth());
    // Both the row's right end and the picture's right edge must stay within the window's scale
    // width.
    EXPECT_LE(picture.right(), aboutWindow().scaleWidth());
    // Not modal: the editor window goes on taking the user's typing.
    ui.window().activate();
    // Typing into the editor's current box after the about box opened shows that the box does not
    // block input to the editor.
    TextBox& typedInto = app->editor()->documents().current().box();
    typedInto.setSelText(QStringLiteral("x"));
    EXPECT_EQ(typedInto.text(), QStringLiteral("x"));
}

TEST_F(AboutBoxTest, AnOpenBoxIsShownAgainAndAClosedOneCreatedAnew) {
    openAbout();
    AboutBox* first = app->about();
    ui.window().activate();
    openAbout();
    // Choosing the item again while the box exists reuses the same object and shows it a second
    // time, so showCount goes from 1 to 2.
    EXPECT_EQ(app->about(), first);
    EXPECT_EQ(aboutWindow().showCount, 2);
    EXPECT_TRUE(aboutWindow().isActive());

    about().okButton->click();
    EXPECT_FALSE(aboutWindow().isVisible());
    // Reopening right after OK, before the event queue removes the hidden box, must still end in a
    // fresh box: showCount 1 proves the closed instance was not shown again.
    openAbout(); // before the closed box has gone
    tk.processEvents();
    ASSERT_NE(app->about(), nullptr);
    EXPECT_TRUE(aboutWindow().isVisible());
    EXPECT_EQ(aboutWindow().showCount, 1);
    EXPECT_EQ(aboutWindow().caption(), QStringLiteral("Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報"));

    about().okButton->click();
    tk.processEvents();
    // Once OK's close is processed the pointer is null, but the editor is still open, so no quit
    // is requested.
    EXPECT_EQ(app->about(), nullptr);
    EXPECT_FALSE(tk.quitRequested);
}

// Exit destroys the editor while the about box stays open and keeps the application alive. Only
// closing that last window leads to a quit request.
TEST_F(AboutBoxTest, ClosingTheEditorLeavesTheBoxOpenAndClosingItEndsTheApplication) {
    openAbout();
    ui.choose(QStringLiteral("exitItem"));
    tk.processEvents();
    EXPECT_EQ(app->editor(), nullptr);
    ASSERT_NE(app->about(), nullptr);
    EXPECT_TRUE(aboutWindow().isVisible());
    EXPECT_FALSE(tk.quitRequested);

    aboutWindow().close(); // its close box
    tk.processEvents();
    EXPECT_EQ(app->about(), nullptr);
    EXPECT_TRUE(tk.quitRequested);
}

// readRegistryValue and startSystemInfo against registry fixtures.
class SysInfoTest : public AboutBoxTest {
protected:
    // Temporary folder that will hold an empty MSINFO32.EXE for the cases that point the location
    // value here. It lives for the whole test.
    QTemporaryDir tools;

    void SetUp() override {
        AboutBoxTest::SetUp();
        openAbout();
    }
    // Replaces the model registry with the keys parsed from export-format text. A failed ASSERT
    // returns only from this helper, not from the test.
    void useRegistry(const QString& exportText) {
        tk.registry_.clear();
        ASSERT_TRUE(readRegistryExport(exportText.toUtf8(), tk.registry_));
    }
    // Writes a raw value of the given type under HKEY_LOCAL_MACHINE\SOFTWARE\Test.
    void setValue(const char* name, quint32 type, const QByteArray& data) {
        tk.registry_.setValue(reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Test"),
                              QString::fromLatin1(name), {type, data});
    }
    QStringList started() const { return tk.programs_.started; }
    bool messageShown() const { return !tk.messageBox_.shown.empty(); }
};

TEST_F(SysInfoTest, GetKeyValueReadsWhatFitsItsBuffer) {
    struct Case {
        const char* name;
        quint32 type;
        QByteArray data;
        bool read;
        QString value;
    };
    // 1023 bytes plus a terminating zero make 1024, the largest value the cases expect to read.
    // One more 'a' makes 1025 bytes, and that read fails.
    const QByteArray text1023(1023, 'a');
    // The dword bytes 02 01 00 00 are read little-endian as 0x0102, which is 258. All four bytes
    // set give 4294967295.
    const Case cases[] = {
        {"string", reg::REG_SZ, QByteArray("C:\\情報.exe") + '\0', true,
         QStringLiteral("C:\\情報.exe")},
        {"string cut at its first zero", reg::REG_SZ, QByteArray("ab\0cd\0", 6), true,
         QStringLiteral("ab")},
        {"dword", reg::REG_DWORD, QByteArray("\x02\x01\x00\x00", 4), true, QStringLiteral("258")},
        {"dword with high bytes", reg::REG_DWORD, QByteArray("\xff\xff\xff\xff", 4), true,
         QStringLiteral("4294967295")},
        {"other type keeps the caller's value", reg::REG_BINARY, QByteArray("\x01\x00", 2), true,
         QStringLiteral("before")},
        {"exactly 1024 bytes ending in zero", reg::REG_SZ, text1023 + '\0', true,
         QString::fromLatin1(text1023)},
        {"1025 bytes do not fit", reg::REG_SZ, text1023 + "a" + '\0', false, QString()},
        {"no such value", reg::REG_SZ, {}, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty registry. "no such value" creates only the key, so its
        // failure comes from the missing value, not the key.
        tk.registry_.clear();
        if (!c.data.isEmpty())
            setValue("v", c.type, c.data);
        else
            tk.registry_.addKey(reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Test"));
        QString value = QStringLiteral("before");
        // The key and the value name differ in case from how they were stored, so the lookup is
        // expected to ignore case.
        EXPECT_EQ(about().readRegistryValue(reg::HKEY_LOCAL_MACHINE,
                                            QStringLiteral("software\\test"), QStringLiteral("V"),
                                            value),
                  c.read);
        EXPECT_EQ(value, c.value);
        // Every case, failing ones included, must leave no registry key open.
        EXPECT_EQ(tk.registry_.openKeyCount(), 0);
    }
}

TEST_F(SysInfoTest, GetKeyValueFailsOnAMissingKeyAndThrowsOnAValueWithoutEnd) {
    QString value = QStringLiteral("before");
    EXPECT_FALSE(about().readRegistryValue(
        reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\None"), QStringLiteral("v"), value));
    // A missing key empties the caller's value, unlike a value of another type, which keeps it.
    EXPECT_EQ(value, QString());

    // 1024 bytes with no zero fill the buffer without an end. The read throws UnterminatedValue
    // instead of returning false, and it still closes the key.
    setValue("v", reg::REG_SZ, QByteArray(1024, 'a'));
    EXPECT_THROW(about().readRegistryValue(reg::HKEY_LOCAL_MACHINE,
                                           QStringLiteral("SOFTWARE\\Test"), QStringLiteral("v"),
                                           value),
                 UnterminatedValue);
    EXPECT_EQ(tk.registry_.openKeyCount(), 0);
}

TEST_F(SysInfoTest, StartSysInfoFollowsTheRegistry) {
    const QString folder = tools.path();
    const QString exe = folder + QDir::separator() + QStringLiteral("MSINFO32.EXE");
    // Creates an empty file; only its existence at this path matters.
    QFile(exe).open(QIODevice::WriteOnly);
    QTemporaryDir emptyTools;
    QTemporaryDir folderTools;
    // A directory carrying the program's name, so a folder must not pass for the program.
    QDir(folderTools.path()).mkdir(QStringLiteral("MSINFO32.EXE"));
    const QString header = QStringLiteral("Windows Registry Editor Version 5.00\n\n");
    const QString pathKey =
        QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n");
    const QString locationKey =
        QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n");
    const auto location = [&](const QString& dir) {
        return locationKey + QStringLiteral("\"MSINFO\"=\"%1\"\n").arg(dir);
    };
    // Spaces and shell characters: the expected start list holds this text unchanged as one entry.
    const QString oddPath = QStringLiteral("/opt/my tools/msinfo; rm -rf ~ $(x)");

    struct Case {
        const char* name;
        QString registry;
        bool startSucceeds;
        QStringList started;
        bool message;
    };
    // The cases where PATH cannot start, is not a string, or fills the buffer without an end all
    // list a location that does hold the program. Yet they expect no start from it and a message
    // instead, so those PATH outcomes do not fall back to the location value.
    const Case cases[] = {
        {"PATH started as it stands",
         pathKey + QStringLiteral("\"PATH\"=\"%1\"\n").arg(oddPath),
         true,
         {oddPath},
         false},
        {"PATH that cannot start",
         pathKey + QStringLiteral("\"PATH\"=\"/no/such\"\n") + location(folder),
         false,
         {QStringLiteral("/no/such")},
         true},
        {"PATH of another type: nothing to start",
         pathKey + QStringLiteral("\"PATH\"=hex:41,00\n") + location(folder),
         true,
         {QString()},
         true},
        {"PATH filling the buffer without end",
         pathKey + QStringLiteral("\"PATH\"=hex:") + QStringLiteral("41,").repeated(1023) +
             QStringLiteral("41\n") + location(folder),
         true,
         {},
         true},
        {"folder with the program", location(folder), true, {exe}, false},
        {"folder without the program", location(emptyTools.path()), true, {}, true},
        {"program name is a folder", location(folderTools.path()), true, {}, true},
        {"PATH key without PATH value", pathKey + location(folder), true, {exe}, false},
        {"nothing in the registry", QString(), true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useRegistry(header + c.registry);
        // Resets the recorded starts, the start result and the shown messages, so each case sees
        // only its own click.
        tk.programs_.started.clear();
        tk.programs_.succeed = c.startSucceeds;
        tk.messageBox_.shown.clear();
        about().systemInfoButton->click();
        EXPECT_EQ(started(), c.started);
        ASSERT_EQ(tk.messageBox_.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(tk.messageBox_.shown[0].text, NotAvailable);
            EXPECT_EQ(tk.messageBox_.shown[0].title, QStringLiteral("Rilo HTML"));
            EXPECT_EQ(tk.messageBox_.shown[0].style,
                      (ModelMessageBox::Style{MessageBox::Buttons::Ok, MessageBox::Icon::None}));
        }
        EXPECT_EQ(tk.registry_.openKeyCount(), 0);
        // The about box stays visible after every click, whether or not a message was shown.
        EXPECT_TRUE(aboutWindow().isVisible());
    }
}

} // namespace
} // namespace rilo
