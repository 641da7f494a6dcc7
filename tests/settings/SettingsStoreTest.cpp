// The settings store on its own: st.dat and the options file beside it,
// read and written together.
#include "settings/SettingsStore.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Values unlike the defaults in every field, in both files.
EditorSettings unusualSettings() {
    EditorSettings s;
    s.carried = {{1, u"/opt/jdk, 17/bin"_qs}, {2, u"\"q\"\r\nline"_qs}, -5, 32767};
    s.windowPlace = {-300, 120, 9000, 7000};
    s.tagCompletionOn = true;
    s.wrapOn = true;
    s.look = {{u"ＭＳ ゴシック"_qs, 10.5, true, true}, 0x00123456, 0};
    for (int i = 0; i < PaletteStore::SlotCount; ++i)
        s.palette[size_t(i)] = {u" <p class=\"a,b\">"_qs.repeated(i % 2 + 1), u"</p>\r\n"_qs,
                                QStringLiteral("段落%1").arg(i), -i};
    s.options.colouring = false;
    s.options.lineNumbers = true;
    s.options.autoIndent = false;
    s.options.folding = true;
    s.options.recentFiles = {u"/site/index.html"_qs, u"/site/a,b;c.css"_qs};
    s.options.outputHeight = 3600;
    return s;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString stPath = dir.filePath(u"rilo/st.dat"_qs);
    const QString optionsPath = dir.filePath(u"rilo/options.ini"_qs);
};

TEST_F(SettingsStoreTest, EveryValueComesBackFromTheTwoFiles) {
    SettingsStore saving(stPath);
    saving.values() = unusualSettings();
    EXPECT_EQ(saving.saveSettings(), std::vector<SettingsWriteFailure>{});
    EXPECT_EQ(saving.optionsPath(), optionsPath);

    SettingsStore loading(stPath);
    loading.loadSettings();
    EXPECT_EQ(loading.values(), unusualSettings());
    // st.dat keeps its layout: the options are in their own file only.
    EXPECT_EQ(contentOf(stPath).count("\r\n"), 67);
    EXPECT_EQ(readEditorOptions(optionsPath), unusualSettings().options);
}

// What a file lacks, or holds in a form that does not read, leaves the
// values as they were before loading (st.dat) or takes the default (the
// options); neither file is touched.
TEST_F(SettingsStoreTest, MissingOrUnreadableFilesLeaveTheValuesBeforeLoading) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"rilo"_qs));
    // As the editor window starts: no compiler chosen, so a line after the
    // first is never taken for its folder.
    EditorSettings before = unusualSettings();
    before.carried = {};
    before.options = {};
    EditorSettings loadedOnto = before;
    loadedOnto.options = unusualSettings().options;
    const struct {
        const char* name;
        QByteArray st, options; // null: no file
    } cases[] = {
        {"no files", {}, {}},
        {"empty files", "", ""},
        {"bytes that read as nothing", "\xFF\xFE\x80\r\n\x81", "\xFF\x00[view\ncolouring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(stPath);
        QFile::remove(optionsPath);
        if (!c.st.isNull())
            put(stPath, c.st);
        if (!c.options.isNull())
            put(optionsPath, c.options);
        SettingsStore store(stPath);
        store.values() = loadedOnto;
        store.loadSettings();
        EXPECT_EQ(store.values(), before);
        EXPECT_EQ(QFile::exists(stPath), !c.st.isNull());
        if (!c.st.isNull()) {
            EXPECT_EQ(contentOf(stPath), c.st);
        }
    }

    QDir(dir.path()).rmdir(u"rilo"_qs);
    QFile::remove(stPath);
    ASSERT_TRUE(QDir().mkpath(stPath)) << "a folder by the file's name";
    SettingsStore store(stPath);
    store.values() = loadedOnto;
    store.loadSettings();
    EXPECT_EQ(store.values(), before);
}

// An option that no command changes is written as the file has it at that
// moment: an edit made by hand while the editor ran is kept.
TEST_F(SettingsStoreTest, OptionsNoCommandChangesAreKeptAsTheFileHasThem) {
    SettingsStore store(stPath);
    store.loadSettings();
    EditorOptions edited;
    edited.restoreSession = true;
    edited.backup = {BackupPlace::Folder, u"/home/u/backups"_qs, 3};
    ASSERT_TRUE(writeEditorOptions(optionsPath, edited));

    store.values().options.lineNumbers = true;
    store.values().options.restoreSession = false;
    ASSERT_TRUE(store.saveSettings().empty());

    EditorOptions expected = edited;
    expected.lineNumbers = true;
    EXPECT_EQ(readEditorOptions(optionsPath), expected);
}

// Each file is written on its own: one that cannot be written keeps its old
// content and is named with the system's reason; the other is written.
TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenIsNamedAndTheOtherIsWritten) {
    const auto pathOf = [this](const char* which) {
        return QString::fromLatin1(which) == u"st.dat" ? stPath : optionsPath;
    };
    for (const char* blocked : {"st.dat", "options.ini"}) {
        SCOPED_TRACE(blocked);
        const char* other = QByteArray(blocked) == "st.dat" ? "options.ini" : "st.dat";
        QDir(dir.filePath(u"rilo"_qs)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pathOf(blocked) + u"/inside"_qs));
        SettingsStore store(stPath);
        store.values() = unusualSettings();

        const std::vector<SettingsWriteFailure> failures = store.saveSettings();

        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].path, pathOf(blocked));
        EXPECT_EQ(failures[0].reason, qt_error_string(EISDIR));
        EXPECT_TRUE(QFileInfo::exists(pathOf(blocked) + u"/inside"_qs));
        SettingsStore loading(stPath);
        loading.loadSettings();
        if (QByteArray(other) == "st.dat") {
            EXPECT_EQ(loading.values().palette, unusualSettings().palette);
        } else {
            EXPECT_EQ(loading.values().options, unusualSettings().options);
        }
    }

    // A store without a file keeps nothing, and no failure is reported.
    SettingsStore nowhere{QString()};
    EXPECT_TRUE(nowhere.saveSettings().empty());
}

} // namespace
} // namespace rilo
