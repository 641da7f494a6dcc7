// Where the settings file lives for an installed program and for one run from
// its build folder, and the first run of an installed program, which starts
// from a copy of the installed starter palette.
#include "platform/model/ModelToolkit.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "support/EditorDriver.h"
#include "support/SmallDisk.h"
#include "ui/EditorWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace rilo::test {
namespace {

// A file that cannot be read gives a marker, so that it never compares equal to an empty file.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Makes the missing parent folders first, so files can be put anywhere under the root.
void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A settings file whose first palette slot is labelled `label`: the 17
// lines before the palette, then the slot's opening, closing, label and
// back-off.
QByteArray settingsWithLabel(const QByteArray& label) {
    // Lines end in CR LF, as the settings reader is given them here.
    QByteArray bytes;
    for (int i = 0; i < 17; ++i)
        bytes += " 0 \r\n";
    return bytes + "<b>\r\n</b>\r\n" + label + "\r\n 0 \r\n";
}

// A prefix as `make install` lays it out, in a folder of its own: bin/ for the
// program, share/rilo-html/ for its data, and a user configuration folder.
class SettingsFolderTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return root.filePath(name); }
    void install(const QByteArray& starter) { put(starterPath, starter); }

    // Declared before the other fields, so root exists when their initializers call path().
    QTemporaryDir root;
    const QString bin = path(QStringLiteral("prefix/bin"));
    const QString starterPath = path(QStringLiteral("prefix/share/rilo-html/st.dat"));
    const QString config = path(QStringLiteral("home/.config/rilo-html"));
    const QString userFile = config + QStringLiteral("/st.dat");
    const QByteArray starter = settingsWithLabel("starter");
};

TEST_F(SettingsFolderTest, AnInstalledProgramKeepsItsSettingsInTheUserFolderOnly) {
    const struct {
        bool installed;
        bool portableFolder; // the folder "rilo" beside the program
        bool inUserFolder;
    } cases[] = {
        {false, false, true},
        {false, true, false}, // the build folder's, or a portable copy's
        {true, false, true},
        {true, true, true},
    };
    // By the cases, the program's own "rilo" folder is used only when the program is not
    // installed. A program counts as installed when prefix/share/rilo-html exists beside its bin
    // folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "installed " << c.installed << ", rilo/ beside it " << c.portableFolder);
        // Each case starts from an empty prefix, so folders from the case before do not count.
        QDir(path(QStringLiteral("prefix"))).removeRecursively();
        QDir().mkpath(bin);
        if (c.installed)
            QDir().mkpath(path(QStringLiteral("prefix/share/rilo-html")));
        if (c.portableFolder)
            QDir().mkpath(bin + QStringLiteral("/rilo"));

        EXPECT_EQ(settingsFilePath(bin, config),
                  c.inUserFolder ? userFile : bin + QStringLiteral("/rilo/st.dat"));
        EXPECT_EQ(installedDataFolder(bin),
                  c.installed ? path(QStringLiteral("prefix/share/rilo-html")) : QString());
    }
    // An empty program folder has no data folder.
    EXPECT_EQ(installedDataFolder(QString()), QString()) << "an unknown program folder";
}

TEST_F(SettingsFolderTest, AFileWhereTheDataFolderWouldBeIsNoInstallation) {
    QDir().mkpath(bin);
    // A file, not a folder, at the data folder's path: the program does not count as installed,
    // and nothing is copied.
    put(path(QStringLiteral("prefix/share/rilo-html")), "not a folder");
    EXPECT_EQ(installedDataFolder(bin), QString());
    EXPECT_FALSE(copyStarterSettings(bin, config));
}

TEST_F(SettingsFolderTest, TheFirstRunCopiesTheStarterPaletteAndLaterRunsKeepTheUsersFile) {
    install(starter);
    // The first copy makes the user's folder and file, byte for byte the starter.
    ASSERT_TRUE(copyStarterSettings(bin, config));
    EXPECT_EQ(contentOf(userFile), starter);

    put(userFile, settingsWithLabel("mine"));
    // Once a user file exists, the copy returns false and touches neither file.
    EXPECT_FALSE(copyStarterSettings(bin, config));
    EXPECT_EQ(contentOf(userFile), settingsWithLabel("mine"));
    EXPECT_EQ(contentOf(starterPath), starter) << "the installed file is only read";
}

TEST_F(SettingsFolderTest, WhateverIsAlreadyWhereTheSettingsBelongIsLeftAlone) {
    install(starter);
    const QString elsewhere = path(QStringLiteral("elsewhere.dat"));
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    } cases[] = {
        {"an empty file", [&] { put(userFile, {}); },
         [&] { EXPECT_EQ(contentOf(userFile), QByteArray()); }},
        {"a broken file", [&] { put(userFile, "\xff\xfe garbage"); },
         [&] { EXPECT_EQ(contentOf(userFile), QByteArray("\xff\xfe garbage")); }},
        {"a link to nowhere",
         [&] {
             QDir().mkpath(config);
             QFile::link(elsewhere, userFile);
         },
         [&] {
             EXPECT_FALSE(QFile::exists(elsewhere)) << "written through the link";
             EXPECT_TRUE(QFileInfo(userFile).isSymLink());
         }},
        {"a link to a file",
         [&] {
             put(elsewhere, "other");
             QDir().mkpath(config);
             QFile::link(elsewhere, userFile);
         },
         [&] { EXPECT_EQ(contentOf(elsewhere), QByteArray("other")); }},
        {"a folder", [&] { QDir().mkpath(userFile); },
         [&] { EXPECT_TRUE(QFileInfo(userFile).isDir()); }},
    };
    // Anything already at the user's path blocks the copy: an empty file, a broken one, a link to
    // nowhere, a link to a file, or a folder. A link to nowhere is not written through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // home and elsewhere.dat are removed per case, so one case's leftovers cannot block or
        // fake the next.
        QDir(path(QStringLiteral("home"))).removeRecursively();
        QFile::remove(elsewhere);
        c.make();
        EXPECT_FALSE(copyStarterSettings(bin, config));
        c.check();
    }
}

TEST_F(SettingsFolderTest, NothingIsCopiedWithoutAStarterPaletteToCopy) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"not installed", [&] { QDir().mkpath(bin); }},
        {"installed without a starter palette",
         [&] { QDir().mkpath(path(QStringLiteral("prefix/share/rilo-html"))); }},
        {"a folder in the starter palette's place", [&] { QDir().mkpath(starterPath); }},
    };
    // Each case lacks a readable starter palette: no installation, an installation without st.dat,
    // or a folder in its place. The copy returns false and makes no user file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path(QStringLiteral("prefix"))).removeRecursively();
        c.make();
        EXPECT_FALSE(copyStarterSettings(bin, config));
        EXPECT_FALSE(QFileInfo::exists(userFile));
    }
    QDir(path(QStringLiteral("prefix"))).removeRecursively();
    install(starter);
    // With a starter present but no user folder given, there is nowhere to copy to.
    EXPECT_FALSE(copyStarterSettings(bin, QString())) << "no user folder known";
}

TEST_F(SettingsFolderTest, AUserFolderThatCannotBeMadeGetsNoCopy) {
    install(starter);
    // A file where .config should be keeps the user folder from being made; the file itself is
    // left unchanged.
    put(path(QStringLiteral("home/.config")), "a file where the folder goes");
    EXPECT_FALSE(copyStarterSettings(bin, config));
    EXPECT_EQ(contentOf(path(QStringLiteral("home/.config"))),
              QByteArray("a file where the folder goes"));
}

TEST_F(SettingsFolderTest, ACopyThatMeetsAFullDiskLeavesNoHalfFile) {
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    install(starter);
    const QString fullConfig = disk.path(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(fullConfig));
    // The disk is filled, leaving no room for the starter.
    disk.fill(0);

    EXPECT_FALSE(copyStarterSettings(bin, fullConfig));
    // A failed copy leaves no st.dat, not even a partial one.
    EXPECT_FALSE(QFileInfo::exists(fullConfig + QStringLiteral("/st.dat")));
}

TEST_F(SettingsFolderTest, TheInstalledEditorStartsWithTheStarterPaletteThenWithTheUsersOwn) {
    install(starter);
    ModelToolkit tk;
    const EditorDriver ui{tk};
    Startup startup;
    startup.programFolder = bin;
    startup.userConfigFolder = config;
    std::unique_ptr<EditorWindow> form;
    // Copies the starter first, as a start does, then builds the window, which loads the settings.
    // The old window is destroyed before the new one is made, so only one exists at a time.
    auto start = [&] {
        copyStarterSettings(startup.programFolder, startup.userConfigFolder);
        form.reset();
        form = std::make_unique<EditorWindow>(tk, startup);
        form->load();
        form->show();
    };

    // On the first start no user file exists, so the starter is copied and its label shows.
    start();
    EXPECT_EQ(ui.paletteLabels().at(0), QStringLiteral("starter"));

    ui.registerPaletteSlot(0, {{}, {}, u"mine"_qs, 0});
    // Closing writes the registered slot to the user's file, which a fresh SettingsStore reads
    // back below.
    ASSERT_TRUE(ui.window().close());
    SettingsStore kept(userFile);
    kept.loadSettings();
    EXPECT_EQ(kept.values().palette[0].label, QStringLiteral("mine")) << "kept in the user's file";
    // On the second start the user's file already exists, so the copy does nothing and the user's
    // own label shows.
    start();
    EXPECT_EQ(ui.paletteLabels().at(0), QStringLiteral("mine"));
}

} // namespace
} // namespace rilo::test
