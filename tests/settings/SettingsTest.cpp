// Loading and saving the settings file through the editor window, on the
// model toolkit.
#include "platform/AtomicFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace rilo::test {
namespace {

using Values = std::map<std::string, std::string>;

std::string str(const QString& q) { return q.toStdString(); }
// QString::number writes integers with no decimal point and 10.5 as "10.5", which matches the
// strings in the expected tables.
std::string num(double v) { return QString::number(v).toStdString(); }

// The contrast ratio of two colours 0x00BBGGRR, from 1 (alike) to 21 (black
// on white), by their relative luminance.
double contrast(Color a, Color b) {
    // This is relative luminance as WCAG defines it. Red is the low byte, then green, then blue.
    auto luminance = [](Color c) {
        auto channel = [](unsigned v) {
            const double s = v / 255.0;
            // Each sRGB channel is linearised: small values are divided by 12.92, and the rest
            // follow the 2.4 power curve.
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
               0.0722 * channel((c >> 16) & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 offset keeps the ratio finite when one colour is black; black on white gives 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each test runs through start and close cycles of the editor window, and every cycle reads or
// writes the same settingsPath file.
class SettingsTest : public EditorFixture {
protected:
    QString settingsPath() const {
        // When a rilo folder exists beside the program, this path points into it; otherwise it
        // points into the user config folder, as the portable-folder test checks.
        return settingsFilePath(startup.programFolder, startup.userConfigFolder);
    }

    void writeFile(const QByteArray& bytes) {
        // The folder is made first because the user config folder does not exist before the
        // editor's first run.
        QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile() {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Closes the editor window as the user does, which writes the settings.
    void close() {
        // The settings are what is tested: a save question, if any, is
        // answered No.
        if (document().modified())
            messages().answers.push_back(MessageBox::Answer::No);
        // close must succeed, and processEvents lets the toolkit finish it, which writes the
        // settings.
        ASSERT_TRUE(window().close());
        tk.processEvents();
    }
    // Closes the editor window, then starts the editor again.
    void restart() {
        close();
        start();
    }

    // What the window kept when it closed, as the store reads it back.
    EditorSettings kept() const {
        // A fresh store on the same path reads the file as the next start would, apart from the
        // window.
        SettingsStore store(settingsPath());
        store.loadSettings();
        return store.values();
    }
    // Changes st.dat while the window is closed, as an edit between two runs
    // does: what no command sets comes from the file.
    void editStoredSettings(const std::function<void(EditorSettings&)>& change) {
        // Loading first means the change alters only what it touches and writes every other value
        // back as read. The save must report no failure.
        SettingsStore store(settingsPath());
        store.loadSettings();
        change(store.values());
        ASSERT_TRUE(store.saveSettings().empty());
    }

    // Every value that the file carries, as the user finds it: the window's
    // place, check marks and boxes, then, once it is closed, what it kept.
    Values values() {
        // Rect is ordered left, top, width, height. The window's state is read before close; what
        // the file kept is read after close.
        const Rect g = window().geometry();
        Values v{{"width", num(g.width)},
                 {"height", num(g.height)},
                 {"top", num(g.top)},
                 {"left", num(g.left)},
                 {"tagCompletionItem", num(item(u"tagCompletionItem"_qs).checked())},
                 {"activeBox", num((form->documents().wrapOn() ? 1 : 0))},
                 {"wrapItem", num(item(u"wrapItem"_qs).checked())}};
        for (int i = 0; i < 2; ++i) {
            const std::string b = "box" + std::to_string(i) + ".";
            const FontSpec f = box(i).font();
            // A box counts as shown only when it is both visible and enabled.
            v[b + "shown"] = num(box(i).visible() && box(i).enabled());
            v[b + "font"] = str(f.name) + " " + num(f.size) + (f.bold ? " bold" : "") +
                            (f.italic ? " italic" : "");
            v[b + "fore"] = num(box(i).foreColor());
            v[b + "back"] = num(box(i).backColor());
        }
        // values() closes the window, so start must be called again before the window is used.
        close();
        const EditorSettings k = kept();
        const CarriedSettings& c = k.carried;
        v["javaCompilerSet"] = num(c.javaCompilerFolder.flag);
        v["javaCompilerFolder"] = str(c.javaCompilerFolder.path);
        v["carriedPathSet"] = num(c.carriedPath.flag);
        v["carriedPath"] = str(c.carriedPath.path);
        v["reserved1"] = num(c.reserved1);
        v["reserved2"] = num(c.reserved2);
        v["tagCompletionOn"] = num(k.tagCompletionOn);
        // The file has twelve palette slots.
        for (int i = 0; i < 12; ++i) {
            const std::string key = "slot" + std::to_string(i) + ".";
            const PaletteSlot& slot = k.palette[size_t(i)];
            v[key + "opening"] = str(slot.opening);
            v[key + "closing"] = str(slot.closing);
            v[key + "label"] = str(slot.label);
            v[key + "caretBackoff"] = num(double(slot.caretBackoff));
        }
        return v;
    }
};

// A file as the format's first writer made it: CP932, CR LF.
QByteArray originalFile(QStringList lines) {
    // The lines are joined with CR LF, the last line also ends with CR LF, and the result is
    // encoded as CP932.
    QStringEncoder cp932("CP932");
    return cp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Each slot takes four lines: opening, closing, label and caret back-off. The back-off cycles 0,
// 1, 2, so slot 11 gets 2.
QStringList palette(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("<t%1>").arg(i) << QStringLiteral("</t%1>").arg(i)
              << QStringLiteral("t%1").arg(i) << QStringLiteral(" %1 ").arg(i % 3);
    return lines;
}

// These are the seventeen lines before the palette when neither path is set: the compiler and
// carried-path flags, reserved1, reserved2, width, height, top, left, tag completion, active box,
// two font names, bold, italic, size, and text and background colour. A flag of 1 adds its path
// line after it.
const QStringList Head = {" 0 ",   " 0 ",   " 7 ",   "-2 ",   " 7000 ",  " 5000 ",
                          " 300 ", " 200 ", "True",  " 1 ",   "Courier", "Courier",
                          "False", "True",  " 9.5 ", " 255 ", " 0 "};

// Rect order is left, top, width, height, while the file holds width, height, top, left, as the
// expected bytes show.
TEST_F(SettingsTest, KnownFilesHaveTheirExactBytes) {
    window().setGeometry({3396, 270, 6732, 5658});
    ui.registerPaletteSlot(0, {u"public class "_qs, u" {}"_qs, u"public class"_qs, 0});
    ui.registerPaletteSlot(11, {u"<font face=\"a,b\">"_qs, {}, {}, 3});
    close();

    // Both flags are 0, so no path lines appear and the file has 17 + 48 = 65 lines. Slot 0's
    // closing is quoted for its leading blank, and slot 11's opening is quoted for its comma, with
    // its inner quotes escaped.
    QByteArray expected =
        " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 6732 \r\n 5658 \r\n 270 \r\n 3396 \r\n"
        "False\r\n 0 \r\nDejaVu Sans Mono\r\nDejaVu Sans Mono\r\nFalse\r\nFalse\r\n 13.2 \r\n"
        " 65280 \r\n 16777215 \r\npublic class \r\n\" {}\"\r\npublic class\r\n 0 \r\n";
    for (int i = 1; i < 11; ++i)
        expected += "\r\n\r\n\r\n 0 \r\n";
    expected += "\"<font face=\\\"a,b\\\">\"\r\n\r\n\r\n 3 \r\n";
    EXPECT_EQ(readFile().toStdString(), expected.toStdString());
    EXPECT_EQ(readFile().count("\r\n"), 65);

    // No command sets the carried path, so it is put in the file. Choosing the compiler then sets
    // the first flag, and the 67 lines include both path lines.
    editStoredSettings([](EditorSettings& s) { s.carried.carriedPath = {1, u"D:\\www"_qs}; });
    start();
    dialog().answers = {ModelCommonDialog::choose(u"C:\\jdk,1\\bin\\javac.exe"_qs)};
    choose(u"chooseCompilerItem"_qs);
    close();
    const QList<QByteArray> lines = readFile().split('\n');
    EXPECT_EQ(readFile().count("\r\n"), 67);
    // The folder line keeps its comma unquoted because path lines are whole lines. The folder is
    // cut from the chosen file at the backslash.
    EXPECT_EQ(lines.mid(0, 4),
              (QList<QByteArray>{" 1 \r", "C:\\jdk,1\\bin\r", " 1 \r", "D:\\www\r"}));
}

// The texts cover every case that needs quoting: a comma, leading blanks, quotes, a line break,
// non-Latin text, and a backslash with a comma.
TEST_F(SettingsTest, EveryItemReadsBackAsItWasSaved) {
    const QString texts[] = {QStringLiteral("<font face=\"a,b\">"),
                             QStringLiteral("  lead"),
                             QStringLiteral("\"q\""),
                             QStringLiteral("a\r\nb"),
                             QStringLiteral("日本語"),
                             QStringLiteral("back\\slash,")};
    // No command sets these: they come from the file, back-offs out of the
    // opening's reach among them.
    close();
    // The window is closed first so this edit is what the next start reads.
    editStoredSettings([&](EditorSettings& s) {
        s.carried.carriedPath = {1, u"\"odd\"\r\npath"_qs};
        s.carried.reserved1 = -32768;
        s.carried.reserved2 = 32767;
        for (int i = 0; i < 12; ++i)
            s.palette[size_t(i)] = {texts[i % 6], texts[(i + 1) % 6], texts[(i + 2) % 6],
                                    i == 11 ? 100000 : -i};
    });
    start();
    // The four choose calls below take these answers in order: the compiler file, the font, the
    // text colour and the background colour.
    dialog().answers = {ModelCommonDialog::choose(u"/opt/jdk, 17/bin/javac"_qs),
                        FontSpec{QStringLiteral("ＭＳ 明朝"), 10.5, true, true}, Color(0x00123456),
                        Color(0)};
    choose(u"chooseCompilerItem"_qs);
    choose(u"fontItem"_qs);
    choose(u"textColourItem"_qs);
    choose(u"backgroundColourItem"_qs);
    window().setGeometry({1200, 450, 9000, 7000});
    choose(u"tagCompletionItem"_qs);
    choose(u"wrapItem"_qs);

    const Values saved = values();
    Values set = {{"javaCompilerSet", "1"}, {"javaCompilerFolder", "/opt/jdk, 17/bin"},
                  {"carriedPathSet", "1"},  {"carriedPath", "\"odd\"\r\npath"},
                  {"reserved1", "-32768"},  {"reserved2", "32767"},
                  {"width", "9000"},        {"height", "7000"},
                  {"top", "450"},           {"left", "1200"},
                  {"tagCompletionOn", "1"}, {"tagCompletionItem", "1"},
                  {"activeBox", "1"},       {"wrapItem", "1"},
                  {"box0.shown", "0"},      {"box1.shown", "1"}};
    for (const char* b : {"box0.", "box1."}) {
        set[std::string(b) + "font"] = "ＭＳ 明朝 10.5 bold italic";
        set[std::string(b) + "fore"] = num(0x00123456);
        set[std::string(b) + "back"] = "0";
    }
    for (int i = 0; i < 12; ++i) {
        const std::string key = "slot" + std::to_string(i) + ".";
        set[key + "opening"] = str(texts[i % 6]);
        set[key + "closing"] = str(texts[(i + 1) % 6]);
        set[key + "label"] = str(texts[(i + 2) % 6]);
        set[key + "caretBackoff"] = num(i == 11 ? 100000 : -i);
    }
    EXPECT_EQ(saved, set) << "every value set is one the window holds";

    // A second start and values() compare the values after a full save and load cycle.
    start();

    EXPECT_EQ(values(), saved);
    // The texts with CR LF still leave 67 lines because no written form holds a line break.
    EXPECT_EQ(readFile().count("\r\n"), 67) << "line breaks in texts stay inside their lines";
}

TEST_F(SettingsTest, FileInTheOriginalFormatIsApplied) {
    // The compiler flag is 1 and is followed by its folder line, and the carried flag is 0, so it
    // has none. Head.mid(2) skips Head's own two flags, which leaves eighteen head lines.
    QStringList lines = {" 1 ", "C:\\Program Files\\jdk, old\\bin", " 0 "};
    lines << Head.mid(2) << palette(12);
    lines[11] = QStringLiteral("ＭＳ ゴシック"); // items 13 and 14, written in CP932
    lines[12] = QStringLiteral("ＭＳ ゴシック");
    writeFile(originalFile(lines));
    start();
    // The width read is 7000, and the layout width is expected to be 120 less.
    EXPECT_EQ(window().scaleWidth(), 7000 - 120) << "the layout follows the new size";
    EXPECT_EQ(box(1).width(), window().scaleWidth());

    const Values got = values();
    EXPECT_EQ(got.at("javaCompilerSet"), "1");
    EXPECT_EQ(got.at("javaCompilerFolder"), "C:\\Program Files\\jdk, old\\bin");
    EXPECT_EQ(got.at("reserved1"), "7");
    EXPECT_EQ(got.at("reserved2"), "-2");
    EXPECT_EQ(got.at("width"), "7000");
    EXPECT_EQ(got.at("height"), "5000");
    EXPECT_EQ(got.at("top"), "300");
    EXPECT_EQ(got.at("left"), "200");
    EXPECT_EQ(got.at("tagCompletionItem"), "1");
    EXPECT_EQ(got.at("tagCompletionOn"), "1");
    EXPECT_EQ(got.at("activeBox"), "1");
    EXPECT_EQ(got.at("wrapItem"), "1");
    EXPECT_EQ(got.at("box0.shown"), "0");
    EXPECT_EQ(got.at("box1.shown"), "1");
    for (const char* b : {"box0.", "box1."}) {
        // Head gives the font bold False, italic True and size 9.5.
        EXPECT_EQ(got.at(std::string(b) + "font"), "ＭＳ ゴシック 9.5 italic");
        EXPECT_EQ(got.at(std::string(b) + "fore"), "255");
        EXPECT_EQ(got.at(std::string(b) + "back"), "0");
    }
    EXPECT_EQ(got.at("slot0.opening"), "<t0>");
    EXPECT_EQ(got.at("slot11.closing"), "</t11>");
    EXPECT_EQ(got.at("slot11.label"), "t11");
    // Slot 11's back-off is 11 % 3 = 2.
    EXPECT_EQ(got.at("slot11.caretBackoff"), "2");
}

// design holds the values with no file. read holds the values from the good file, which is Head
// and twelve slots with no paths. A file-wide fault is compared against design; a single bad line
// is compared against read, so the only keys that differ are the ones listed.
TEST_F(SettingsTest, UnreadableItemsTakeTheirDesignValuesAndNothingElseShifts) {
    const Values design = values();
    const QStringList good = QStringList(Head) << palette(12);
    writeFile(originalFile(good));
    start();
    const Values read = values();
    // The index counts lines from zero: 17 is slot 0's opening and 20 is slot 0's back-off.
    const auto with = [&](int index, const QString& line) {
        QStringList lines = good;
        lines[index] = line;
        return originalFile(lines);
    };
    const auto designOf = [&](std::initializer_list<const char*> keys) {
        Values v;
        for (const char* k : keys)
            v[k] = design.at(k);
        return v;
    };
    // The file is a 20 MiB line of x after a compiler flag of 1, and only that flag is expected to
    // be taken from it.
    QByteArray huge(20 * 1024 * 1024, 'x');
    huge.prepend(" 1 \r\n");

    const struct {
        const char* name;
        QByteArray file;
        const Values& base; // what the rest of the file gives
        Values differences;
    } cases[] = {
        {"no file", {}, design, {}},
        {"empty file", "", design, {}},
        {"blank lines", QByteArray(70, '\n'), design, {}},
        {"short file",
         originalFile(good.mid(0, 6)),
         design,
         {{"reserved1", "7"}, {"reserved2", "-2"}, {"width", "7000"}, {"height", "5000"}}},
        {"huge file", huge, design, {{"javaCompilerSet", "1"}}},
        {"bytes that decode nowhere", "\xFF\xFE\x80\x80\r\n\x81\r\n", design, {}},
        {"8-bit flag of 300", with(0, " 300 "), read, {}},
        {"resv1 beyond 16 bits", with(2, " 40000 "), read, designOf({"reserved1"})},
        {"zero width", with(4, " 0 "), read, designOf({"width"})},
        {"window far off any screen", with(7, " 1E+09 "), read, designOf({"left"})},
        {"Boolean that is a number", with(8, "-1"), read,
         designOf({"tagCompletionOn", "tagCompletionItem"})},
        {"active box 7", with(9, " 7 "), read,
         designOf({"activeBox", "wrapItem", "box0.shown", "box1.shown"})},
        {"empty font name, the next item still names it", with(10, ""), read, {}},
        {"font size of 0",
         with(14, " 0 "),
         read,
         {{"box0.font", "Courier 13.2 italic"}, {"box1.font", "Courier 13.2 italic"}}},
        {"colour that is a word", with(15, "green"), read, designOf({"box0.fore", "box1.fore"})},
        {"negative colour", with(16, "-2147483643 "), read, designOf({"box0.back", "box1.back"})},
        {"unclosed quote", with(17, "\"open"), read, {{"slot0.opening", "open"}}},
        {"comma outside quotes", with(18, "a,b"), read, {{"slot0.closing", "a"}}},
        {"back-off that is a word", with(20, "far"), read, designOf({"slot0.caretBackoff"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own file, or none, and start reads it afresh.
        QFile::remove(settingsPath());
        if (!c.file.isNull())
            writeFile(c.file);
        start();

        Values expected = c.base;
        for (const auto& [k, v] : c.differences)
            expected[k] = v;
        // No bad file may stop the window from opening.
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(values(), expected);
    }
}

TEST_F(SettingsTest, ShippedStarterFileFillsTheTwelveSlotsAndReadsBackUnchanged) {
    // The starter file is read from data/st.dat, relative to this source file. Making
    // programDir/rilo lets the portable path take it.
    QFile shipped(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                  QStringLiteral("/../../data/st.dat"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    ASSERT_TRUE(QDir(programDir.path()).mkdir(QStringLiteral("rilo")));
    writeFile(bytes);
    start();

    const QStringList captions = {"public class", "public void", "import", "A.Listener",
                                  "I.Listener",   "M.Listener",  "init",   "start",
                                  "paint",        "run",         "stop",   "new"};
    EXPECT_EQ(ui.paletteLabels(), captions);
    // A ratio of 4.5 is the WCAG AA minimum for normal text.
    EXPECT_GE(contrast(box(0).foreColor(), box(0).backColor()), 4.5) << "the text is hard to read";
    // It stores no place: the window opens as it does with no file at all.
    EXPECT_EQ(window().geometry(), (Rect{4000, 2500, 16000, 10000}));

    close();
    const EditorSettings held = kept();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const PaletteSlot& slot = held.palette[size_t(i)];
        EXPECT_FALSE(slot.opening.isEmpty());
        // Every shipped back-off falls within its opening's length.
        EXPECT_TRUE(slot.caretBackoff >= 0 && slot.caretBackoff <= slot.opening.size());
    }
    EXPECT_EQ(held.palette[0].closing, QStringLiteral(" {}"));
    // Written back, it gains the window's place and is otherwise unchanged.
    QList<QByteArray> written = readFile().split('\n');
    const QList<QByteArray> place = {" 16000 \r", " 10000 \r", " 2500 \r", " 4000 \r"};
    EXPECT_EQ(written.mid(4, 4), place);
    QList<QByteArray> starter = bytes.split('\n');
    // Removing the place from both leaves the rest to be compared byte for byte.
    written.remove(4, 4);
    starter.remove(4, 4);
    EXPECT_EQ(written, starter);
}

// A place kept from a larger screen, or from one no longer there, opens the
// window on the screen there is, cut to its size; a place on it stays exact,
// on the main screen as on another.
TEST_F(SettingsTest, StoredPlaceOffTheScreenIsMovedOntoIt) {
    const Rect mainScreen{0, 0, 24000, 15000};
    const Rect leftScreen{-28800, 0, 28800, 16200};
    const struct {
        const char* name;
        Rect screen, stored, shown;
    } cases[] = {
        {"on the screen", mainScreen, {200, 300, 7000, 5000}, {200, 300, 7000, 5000}},
        {"far above it", mainScreen, {200, -90000, 7000, 5000}, {200, 0, 7000, 5000}},
        {"past its right edge", mainScreen, {30000, 300, 7000, 5000}, {17000, 300, 7000, 5000}},
        {"partly below it", mainScreen, {200, 12000, 7000, 5000}, {200, 10000, 7000, 5000}},
        {"larger than it", mainScreen, {-600, -600, 30000, 20000}, mainScreen},
        {"on a screen left of the main one",
         leftScreen,
         {-20000, 300, 7000, 5000},
         {-20000, 300, 7000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = QStringList(Head) << palette(12);
        lines[4] = QStringLiteral(" %1 ").arg(c.stored.width);
        lines[5] = QStringLiteral(" %1 ").arg(c.stored.height);
        lines[6] = QStringLiteral(" %1 ").arg(c.stored.top);
        lines[7] = QStringLiteral(" %1 ").arg(c.stored.left);
        writeFile(originalFile(lines));
        // The screen is set before start so the stored place is checked against it.
        tk.screen = c.screen;
        start();
        EXPECT_EQ(window().geometry(), c.shown);
    }
}

// Turning wrap on and restarting must bring back box 1 as the active box, with box 0 hidden and
// disabled.
TEST_F(SettingsTest, WrapModeOnAtClosingStartsWithBoxOne) {
    choose(u"wrapItem"_qs);
    restart();
    EXPECT_TRUE(form->documents().wrapOn());
    EXPECT_TRUE(item(u"wrapItem"_qs).checked());
    EXPECT_TRUE(box(1).visible() && box(1).enabled());
    EXPECT_FALSE(box(0).visible() || box(0).enabled());
}

// startup.files stays set across the restarts, so each start opens the file again. wrapItem is
// toggled only when the active box must change.
TEST_F(SettingsTest, CommandLineDocumentIsCarriedIntoBoxOneWhenItIsActive) {
    const QString path = configDir.path() + QStringLiteral("/page.html");
    QFile doc(path);
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("<p>hi</p>\r\n");
    doc.close();
    startup.files = {path};
    for (int activeBox : {0, 1}) {
        SCOPED_TRACE(activeBox);
        if ((form->documents().wrapOn() ? 1 : 0) != activeBox)
            choose(u"wrapItem"_qs);
        restart();
        EXPECT_EQ((form->documents().wrapOn() ? 1 : 0), activeBox);
        EXPECT_EQ(active().text(), QStringLiteral("<p>hi</p>\r\n"));
        EXPECT_FALSE(document().modified()) << "carried, not edited";
    }
}

// With no rilo folder beside the program, the settings go to the user folder, which closing
// creates. Once programDir/rilo exists, the next start reads and writes there instead.
TEST_F(SettingsTest, PortableFolderBesideTheProgramWinsOverTheUserFolder) {
    const QString user = startup.userConfigFolder + QStringLiteral("/st.dat");
    EXPECT_EQ(settingsPath(), user);
    restart();
    EXPECT_TRUE(QFile::exists(user)) << "the user folder is created";

    ASSERT_TRUE(QDir(programDir.path()).mkdir(QStringLiteral("rilo")));
    start();
    const QString portable = programDir.path() + QStringLiteral("/rilo/st.dat");
    EXPECT_EQ(settingsPath(), portable);
    ui.registerPaletteSlot(0, {{}, {}, u"portable"_qs, 0});
    restart();
    EXPECT_TRUE(QFile::exists(portable));
    EXPECT_EQ(ui.paletteLabels().at(0), QStringLiteral("portable"));

    // With neither folder known, the path is empty.
    EXPECT_EQ(settingsFilePath({}, {}), QString()) << "no folder known, no file";
}

// A plain file at the user config folder's path makes the folder fail with ENOTDIR. Closing shows
// one exclamation message with the path and the reason. The next start has nothing kept, and the
// blocking file stays empty.
TEST_F(SettingsTest, FolderThatCannotBeWrittenCostsOnlyThisRunsSettings) {
    // A file where the folder should be: no folder can be made there.
    QFile blocker(startup.userConfigFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start();
    ui.registerPaletteSlot(0, {{}, {}, u"lost"_qs, 0});

    close();
    ASSERT_EQ(messages().shown.size(), 1u) << "closing says why the settings were not kept";
    EXPECT_EQ(messages().shown[0].style.icon, MessageBox::Icon::Exclamation);
    EXPECT_TRUE(messages().shown[0].text.contains(settingsPath()));
    EXPECT_TRUE(messages().shown[0].text.contains(qt_error_string(ENOTDIR)));
    start();

    EXPECT_EQ(ui.paletteLabels().at(0), QString());
    EXPECT_EQ(blocker.size(), 0);
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFilesAndSaysWhy) {
    ui.registerPaletteSlot(0, {{}, {}, u"kept"_qs, 0});
    // Toggling line numbers changes an option, so the options file is written alongside st.dat.
    choose(u"lineNumbersItem"_qs);
    restart();
    const QByteArray old = readFile();
    const QString optionsPath = optionsFilePath(settingsPath());
    const EditorOptions oldOptions = readEditorOptions(optionsPath);
    // The fault makes each write step fail in turn with ENOSPC. It lasts only for the close inside
    // the braces, so the next start reads without a fault.
    for (const WriteStep step : {WriteStep::Write, WriteStep::Sync, WriteStep::Commit}) {
        SCOPED_TRACE(int(step));
        ui.registerPaletteSlot(0, {{}, {}, u"lost"_qs, 0});
        // Toggling again makes the options differ from the kept ones, so a write that went through
        // would show.
        choose(u"lineNumbersItem"_qs);
        messages().shown.clear();
        {
            WriteFault fault(step, ENOSPC);
            close();
        }
        EXPECT_EQ(readFile(), old);
        EXPECT_EQ(readEditorOptions(optionsPath), oldOptions);
        ASSERT_EQ(messages().shown.size(), 1u);
        // One message names both files, each with its reason.
        EXPECT_EQ(messages().shown[0].text,
                  settingsNotSavedMessage({{settingsPath(), qt_error_string(ENOSPC)},
                                           {optionsPath, qt_error_string(ENOSPC)}}));
        start();
    }
    // Only the two settings files remain in the folder after the three failed writes.
    EXPECT_EQ(QDir(QFileInfo(settingsPath()).absolutePath()).entryList(QDir::Files),
              (QStringList{u"options.ini"_qs, u"st.dat"_qs}));
}

TEST_F(SettingsTest, ChoosingTheJavaCompilerKeepsItsFolder) {
    // Each case sets the stored compiler folder, answers the dialog once, and checks what closing
    // kept. A cancel or a refused name keeps the folder and flag as they were; a chosen compiler
    // keeps its folder, whether it uses slashes or backslashes.
    const FlaggedPath none{}, old{1, u"old"_qs};
    const struct {
        const char* name;
        FlaggedPath before;
        ModelCommonDialog::Answer answer;
        const char* folder;
        int flag;
    } cases[] = {
        {"cancel", old, ModelCommonDialog::cancel(), "old", 1},
        {"name shorter than the rule", old, ModelCommonDialog::choose(QStringLiteral("a.exe")),
         "old", 1},
        {"name shorter than the rule, none chosen before", none,
         ModelCommonDialog::choose(QStringLiteral("a.exe")), "", 0},
        {"compiler on this platform", none,
         ModelCommonDialog::choose(QStringLiteral("/usr/lib/jvm/java-17/bin/javac")),
         "/usr/lib/jvm/java-17/bin", 1},
        {"compiler in bin", old,
         ModelCommonDialog::choose(QStringLiteral("C:\\jdk\\bin\\javac.exe")), "C:\\jdk\\bin", 1},
    };
    // The window is closed first so that editStoredSettings writes between two runs.
    close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editStoredSettings([&](EditorSettings& s) { s.carried.javaCompilerFolder = c.before; });
        start();
        dialog().answers = {c.answer};
        choose(u"chooseCompilerItem"_qs);
        // Every time, the dialog offers only javac and javac.exe.
        EXPECT_EQ(dialog().shown.back().file.filter, QStringLiteral("javac|javac.exe"));
        close();
        const FlaggedPath chosen = kept().carried.javaCompilerFolder;
        EXPECT_EQ(str(chosen.path), c.folder);
        EXPECT_EQ(chosen.flag, c.flag);
    }
    // The Open dialog goes on where the compiler was chosen.
    start();
    dialog().answers = {ModelCommonDialog::choose(QStringLiteral("C:\\jdk\\bin\\javac.exe"))};
    choose(u"chooseCompilerItem"_qs);
    choose(u"openItem"_qs);
    ASSERT_EQ(dialog().shown.back().kind, QStringLiteral("open"));
    EXPECT_EQ(dialog().shown.back().file.startFile, QStringLiteral("C:\\jdk\\bin\\javac.exe"));
    close();
    // The file begins with flag 1, the folder line, and a carried flag of 0 with no path line
    // after it.
    EXPECT_TRUE(readFile().startsWith(" 1 \r\nC:\\jdk\\bin\r\n 0 \r\n"));
}

} // namespace
} // namespace rilo::test
