// The registry read from an export file.
#include "platform/RegistryFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// Opens the key under HKEY_LOCAL_MACHINE and reads the value into a buffer of capacity bytes, each
// set to 0x7f, so callers can see where writing stopped. The key is closed whether or not the
// value is found. The result is the whole buffer, so it includes the unwritten tail.
std::optional<MemoryRegistry::Value> lookUp(Registry& r, const QString& key, const QString& name,
                                            int capacity = 4096) {
    reg::Key k = 0;
    if (!r.openKey(reg::HKEY_LOCAL_MACHINE, key, reg::KEY_ALL_ACCESS_BUT_DELETE, k))
        return std::nullopt;
    QByteArray buffer(capacity, '\x7f');
    quint32 type = 0;
    const bool found = r.queryValue(k, name, type, buffer);
    r.closeKey(k);
    if (!found)
        return std::nullopt;
    return MemoryRegistry::Value{type, buffer};
}

// The string's UTF-16 code units as raw bytes, two per unit, in the host's byte order.
QByteArray utf16le(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

TEST(RegistryFileTest, ValuesOfEveryFormReadAsTheAnsiInterfaceGivesThem) {
    // Covers escapes in strings, a hex line continued with a backslash, a dword with too many
    // digits, a deleted value ("=-"), a deleted-key section ("[-...]") and an unknown root key.
    const QByteArray file = "Windows Registry Editor Version 5.00\r\n"
                            "\r\n"
                            "; a comment\r\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Rilo]\r\n"
                            "@=\"default\"\r\n"
                            "\"Text\"=\"C:\\\\Program Files\\\\\\\"x\\\".exe\"\r\n"
                            "\"Japanese\"=\"情報\"\r\n"
                            "\"Number\"=dword:0000abcd\r\n"
                            "\"Bytes\"=hex:01,02,\\\r\n"
                            "  03,ff\r\n"
                            "\"Expand\"=hex(2):25,00,41,00,00,00\r\n"
                            "\"Bad\"=dword:123456789\r\n"
                            "\"Gone\"=-\r\n"
                            "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Deleted]\r\n"
                            "\"x\"=\"y\"\r\n"
                            "[HKEY_NOWHERE\\Key]\r\n"
                            "\"x\"=\"y\"\r\n";
    MemoryRegistry r;
    ASSERT_TRUE(readRegistryExport(file, r));
    // The key is written with a different case from the file's section, and "text" below differs
    // in case from "Text", so both key and value names must match case-insensitively.
    const QString key = QStringLiteral("software\\RILO");
    struct Case {
        const char* name;
        quint32 type;
        QByteArray data;
    };
    // Strings come back with a trailing NUL. The dword 0xabcd is stored low byte first. The hex(2)
    // value is written in UTF-16 bytes but read back as the single-byte "%A\0".
    const Case cases[] = {
        {"", reg::REG_SZ, QByteArray("default") + '\0'},
        {"text", reg::REG_SZ, QByteArray("C:\\Program Files\\\"x\".exe") + '\0'},
        {"Japanese", reg::REG_SZ, QByteArray("情報") + '\0'},
        {"Number", reg::REG_DWORD, QByteArray("\xcd\xab\x00\x00", 4)},
        {"Bytes", reg::REG_BINARY, QByteArray("\x01\x02\x03\xff", 4)},
        {"Expand", reg::REG_EXPAND_SZ, QByteArray("%A\0", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = lookUp(r, key, QString::fromUtf8(c.name));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->type, c.type);
        EXPECT_EQ(v->data.left(c.data.size()), c.data);
        // The byte right after the expected data must still be the fill byte.
        EXPECT_EQ(v->data.at(c.data.size()), '\x7f'); // nothing written past the value
    }
    // "Bad" has nine hex digits, too many for a dword. "Gone" was deleted, and "Nothing" was never
    // written.
    for (const char* absent : {"Bad", "Gone", "Nothing"})
        EXPECT_FALSE(lookUp(r, key, QString::fromLatin1(absent))) << absent;
    // Values listed under a deleted-key section are not stored.
    EXPECT_FALSE(lookUp(r, QStringLiteral("SOFTWARE\\Deleted"), QStringLiteral("x")));
    EXPECT_TRUE(lookUp(r, QStringLiteral("SOFTWARE"), QString()) == std::nullopt);
    reg::Key k = 0;
    EXPECT_TRUE(r.openKey(reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE"), 0, k))
        << "a section makes the keys above it";
}

TEST(RegistryFileTest, FileEncodingsAndHeaders) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool accepted;
    };
    // The body is the same for every case; only the header, the byte-order mark and the encoding
    // change.
    const QString body = QStringLiteral("\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"v\"=\"情報\"\r\n");
    const Case cases[] = {
        {"REGEDIT4 in UTF-8", "REGEDIT4" + body.toUtf8(), true},
        {"version 5 in UTF-16 with its mark",
         QByteArray("\xff\xfe") +
             utf16le(QStringLiteral("Windows Registry Editor Version 5.00") + body),
         true},
        {"UTF-8 mark", QByteArray("\xef\xbb\xbf") + "REGEDIT4" + body.toUtf8(), true},
        {"no header", body.toUtf8(), false},
        {"another header", "REGEDIT5" + body.toUtf8(), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRegistry r;
        EXPECT_EQ(readRegistryExport(c.bytes, r), c.accepted);
        const auto v = lookUp(r, QStringLiteral("K"), QStringLiteral("v"));
        // A rejected file must leave no value behind.
        EXPECT_EQ(v.has_value(), c.accepted);
        if (v) {
            // The two kanji take 6 bytes in UTF-8, and the terminating NUL makes 7.
            EXPECT_EQ(v->data.left(7), QByteArray("情報") + '\0');
        }
    }
}

TEST(RegistryFileTest, ValueLongerThanTheBufferIsNotReadAndLeavesItAsItWas) {
    MemoryRegistry r;
    // A 5-byte string with no NUL: a 5-byte buffer holds it exactly.
    r.setValue(reg::HKEY_LOCAL_MACHINE, QStringLiteral("K"), QStringLiteral("v"),
               {reg::REG_SZ, QByteArray(5, 'a')});
    EXPECT_TRUE(lookUp(r, QStringLiteral("K"), QStringLiteral("v"), 5));
    reg::Key k = 0;
    ASSERT_TRUE(r.openKey(reg::HKEY_LOCAL_MACHINE, QStringLiteral("K"), 0, k));
    QByteArray buffer(4, 'z');
    quint32 type = 99;
    // A 4-byte buffer is too small, so the read fails and leaves both the buffer and the type
    // untouched.
    EXPECT_FALSE(r.queryValue(k, QStringLiteral("v"), type, buffer));
    EXPECT_EQ(buffer, QByteArray("zzzz"));
    EXPECT_EQ(type, 99u);
    r.closeKey(k);
    // No keys stay open, including the one the earlier lookUp opened.
    EXPECT_EQ(r.openKeyCount(), 0);
}

TEST(RegistryFileTest, FileIsReadAgainAtEachOpenAndAMissingOneHasNoKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    // RegistryFile reads the file again at each open, so writing or removing it between lookups
    // changes the answers.
    RegistryFile r(path);
    EXPECT_FALSE(lookUp(r, QStringLiteral("K"), QStringLiteral("v")));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"v\"=\"one\"\n");
    f.close();
    EXPECT_EQ(lookUp(r, QStringLiteral("K"), QStringLiteral("v"))->data.left(4),
              QByteArray("one\0", 4));

    QFile::remove(path);
    EXPECT_FALSE(lookUp(r, QStringLiteral("K"), QStringLiteral("v")));
}

} // namespace
} // namespace rilo
