#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rilo::fuzz {

// A folder for the files that an input is written to and read from: below
// RILO_FUZZ_SCRATCH when set (fuzz/run.sh removes that afterwards, also when
// a sanitizer ends the run), else in memory where the system offers it.
// Every save syncs, and on a disk that would cost more than the work fuzzed.
inline std::unique_ptr<QTemporaryDir>& scratchDir() {
    static std::unique_ptr<QTemporaryDir> dir = [] {
        QString base = qEnvironmentVariable("RILO_FUZZ_SCRATCH");
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        if (base.isEmpty() && shm.isDir() && shm.isWritable())
            base = shm.filePath();
        return base.isEmpty()
                   ? std::make_unique<QTemporaryDir>()
                   : std::make_unique<QTemporaryDir>(base + QStringLiteral("/rilo-fuzz-XXXXXX"));
    }();
    return dir;
}

// A broken invariant ends the run as a crash, so that libFuzzer keeps the
// input; the message says which one. The abort skips the destructors, so the
// scratch folder goes first.
[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "\n%s:%d: invariant broken: %s\n", file, line, what);
    std::fflush(stderr);
    scratchDir().reset();
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::rilo::fuzz::fail(#condition, __FILE__, __LINE__);                                    \
    } while (false)

// Set RILO_FUZZ_STRICT to pass over none of the known faults that a target
// otherwise passes over, as when checking a fix.
inline bool strict() {
    static const bool on = qEnvironmentVariableIsSet("RILO_FUZZ_STRICT");
    return on;
}

inline const QString& scratchFolder() {
    static const QString path = [] {
        if (!scratchDir()->isValid())
            fail("no temporary folder", __FILE__, __LINE__);
        return scratchDir()->path();
    }();
    return path;
}

inline QString scratchFile(const char* name) {
    return scratchFolder() + QLatin1Char('/') + QLatin1String(name);
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file", __FILE__, __LINE__);
}

// Nothing for a missing file.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray inputBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace rilo::fuzz
