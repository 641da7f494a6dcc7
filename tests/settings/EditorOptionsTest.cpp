// The options file beside st.dat.
#include "settings/EditorOptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(EditorOptions, RoundTripsThroughTheIniFile) {
    QTemporaryDir dir;
    const QString path = optionsFilePath(dir.filePath(QStringLiteral("rilo/st.dat")));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("rilo/options.ini")));
    EditorOptions options;
    options.colouring = false;
    options.lineNumbers = true;
    options.recentFiles = {QStringLiteral("/d/日本語 a,b.html"), QStringLiteral("/d/x=\"y\".txt")};
    ASSERT_TRUE(writeEditorOptions(path, options));
    EXPECT_EQ(readEditorOptions(path), options);
}

TEST(EditorOptions, MissingOrUnreadableValuesTakeTheDefaults) {
    QTemporaryDir dir;
    EXPECT_EQ(readEditorOptions(dir.filePath(QStringLiteral("none.ini"))), EditorOptions{});
    EXPECT_EQ(readEditorOptions(QString()), EditorOptions{});
    EXPECT_EQ(optionsFilePath(QString()), QString());
    EXPECT_FALSE(writeEditorOptions(QString(), EditorOptions{}));

    const QString path = dir.filePath(QStringLiteral("bad.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[view]\ncolouring=maybe\nlineNumbers=\n\xff\xfe garbage\n[recentFiles]\nsize=3\n"
            "1\\path=/a.html\n");
    f.close();
    const EditorOptions read = readEditorOptions(path);
    EXPECT_TRUE(read.colouring);
    EXPECT_FALSE(read.lineNumbers);
    EXPECT_EQ(read.recentFiles, QStringList{QStringLiteral("/a.html")});
}

} // namespace
} // namespace rilo
