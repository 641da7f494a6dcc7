#pragma once

// The documents the benchmarks work on. bench/compare.sh generates them once
// with bench/gen_docs.pl and names their folder in RILO_BENCH_DOCS, so that
// every program and every standard tool reads the very same files. Without
// that variable a program makes a text of its own, so that it also runs alone.

#include "document/DocumentFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace bench {

// unit repeated until the result holds at least `size` code units or bytes.
template <class Text> Text repeated(const Text& unit, qsizetype size) {
    Text out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    return out;
}

// The folder of generated documents, or empty when none was given.
inline QString generatedFolder() { return qEnvironmentVariable("RILO_BENCH_DOCS"); }

// A document in a file, for the tools, and its text as Open gives it, for the
// editor. Output files go to a temporary folder of its own.
class BenchDocument {
public:
    // The generated file `name`, or the bytes of `fallback` in a temporary
    // file. A document made from another is always the latter.
    enum class Source { Generated, Made };
    BenchDocument(const QString& name, const std::function<QByteArray()>& fallback,
                  Source source = Source::Generated) {
        const QString folder = generatedFolder();
        if (!folder.isEmpty() && source == Source::Generated) {
            path_ = folder + QLatin1Char('/') + name;
            if (!QFile::exists(path_))
                fail("no such document: " + path_);
            return;
        }
        path_ = dir_.filePath(name);
        QFile f(path_);
        if (!f.open(QIODevice::WriteOnly) || f.write(fallback()) < 0)
            fail("cannot write " + path_);
    }

    QString filePath() const { return path_; }
    std::string path() const { return path_.toStdString(); }
    // A file in the temporary folder, for what the editor or a tool writes.
    QString scratchPath(const QString& name) const { return dir_.filePath(name); }
    std::string scratch(const QString& name) const { return scratchPath(name).toStdString(); }

    // Read and decoded as Open reads it.
    rilo::LoadedDocument load() const {
        std::optional<rilo::LoadedDocument> doc = rilo::readDocument(path_);
        if (!doc)
            fail("cannot read " + path_);
        return std::move(*doc);
    }

private:
    [[noreturn]] static void fail(const QString& why) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        std::exit(2);
    }

    QTemporaryDir dir_;
    QString path_;
};

// The lines of text that start it, at least `units` code units of them (all
// of it when shorter), so that a small document has the same kind of lines.
inline QString leadingLines(const QString& text, qsizetype units) {
    if (units >= text.size())
        return text;
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), units);
    return end < 0 ? text : text.left(end + 2);
}

// Writes bytes to a file, for a tool to read.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

} // namespace bench
