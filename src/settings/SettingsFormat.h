#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace rilo {

// The text forms of the settings file: one value a line, CR LF line ends.
//
// A text item is one list field: leading blanks are skipped, and the field
// ends at the first comma or at the end of the line; a field that begins
// with a double quote runs to the next double quote. Texts that this cannot
// hold as they stand (a comma, a line break, a leading blank or double
// quote) are written quoted, with \" \\ \r \n standing for a double quote, a
// backslash, CR and LF, so that the text and every later line read back as
// they were. Ordinary texts are written as they are.

// The list field of one line.
QString parseField(QStringView line);
// The line that reads back as text.
QString fieldForm(const QString& text);
// A whole-line item: the line as it is, unless it starts with a double
// quote, which marks the quoted form of a text holding a line break.
QString parseWholeLine(QStringView line);
QString wholeLineForm(const QString& text);

// The number at the start of the text, after any blanks; none when the text
// does not start with one.
std::optional<double> leadingNumber(QStringView text);
// The whole text, blanks around it aside, as a number or as True/False.
std::optional<double> wholeNumber(QStringView text);
std::optional<bool> boolean(QStringView text);

// The file's text: UTF-8 after a byte-order mark or when it is valid UTF-8,
// otherwise CP932, the code page of the Windows the format comes from.
QString decodeSettings(const QByteArray& bytes);

// Reads the items one line at a time, so a line that does not read as its
// item expects never moves a later item.
class SettingsReader {
public:
    explicit SettingsReader(const QString& text);
    // None past the end of the file.
    std::optional<QString> wholeLine();
    std::optional<QString> field();

private:
    QStringList lines_;
    qsizetype next_ = 0;
};

// Writes the items, each value on a line of its own, in the forms the
// reader takes: UTF-8 without a byte-order mark.
class SettingsWriter {
public:
    void wholeLine(const QString& text);
    void text(const QString& text);
    // Whole numbers and single-precision numbers: a blank before a value
    // that is not negative, its minus sign otherwise, and a blank after.
    void number(qint64 value);
    void single(double value);
    void boolean(bool value);

    QByteArray bytes() const { return out_.toUtf8(); }
    int lineCount() const { return lines_; }

private:
    void line(const QString& text);
    QString out_;
    int lines_ = 0;
};

} // namespace rilo
