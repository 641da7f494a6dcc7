/*
 * Builds the editor's user-facing texts: the warning title, questions and notices about opening,
 * saving, encodings, changes on disk and recovery copies. Each function only fills its arguments
 * into a fixed sentence with QString::arg; none shows a message or touches a file. Helpers in
 * anonymous namespaces share wording (the undecodable-name reason, one recovery copy's line) and
 * turn a text position into a line and column or a code point for display.
 */
#include "files/DocumentMessages.h"

#include <QDir>

namespace rilo::messages {

QString warningTitle() { return QStringLiteral("Rilo Java －　警告"); }

QString saveQuestion() {
    return QStringLiteral("製作中のファイルは保存されていません。\nファイルを保存しますか？");
}

namespace {

// `cannot` is the verb phrase that ends the sentence, so the open and save failures share this
// wording.
QString undecodableNameReason(QStringView cannot) {
    return QStringLiteral("ファイル名に、このシステムの文字コード (UTF-8) では表せないバイトが"
                          "含まれているため、この名前では%1。ファイル名を変えてから"
                          "やり直してください。")
        .arg(cannot);
}

} // namespace

QString byteSize(qint64 bytes) {
    constexpr qint64 KB = 1024;
    if (bytes < KB)
        return QStringLiteral("%1 バイト").arg(bytes);
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double size = double(bytes) / KB;
    int unit = 0;
    // The unit < 3 bound keeps the index inside the four units, so a size of 2048 TB is shown as
    // "2048.0 TB".
    for (; size >= KB && unit < 3; ++unit)
        size /= KB;
    return QStringLiteral("%1 %2").arg(size, 0, 'f', 1).arg(QLatin1String(units[unit]));
}

// The text is a heading, the path, the reason, and the new-document sentence only when
// failure.newDocument is set.
QString openFailure(const QString& path, const OpenFailure& failure) {
    QString reason;
    switch (failure.problem) {
    case OpenProblem::IsFolder:
        reason = QStringLiteral("フォルダーのため、ファイルとして開けません。");
        break;
    case OpenProblem::NotAFile:
        reason = QStringLiteral("通常のファイルではないため、開けません。");
        break;
    case OpenProblem::UndecodableName: reason = undecodableNameReason(u"開けません"); break;
    // Shows both the file's size and the largest size the editor reads, each through byteSize.
    case OpenProblem::TooLarge:
        reason =
            QStringLiteral("ファイルが大きすぎるため、開けません（%1）。開けるのは %2 までです。")
                .arg(byteSize(failure.size), byteSize(LargestDocumentFile));
        break;
    case OpenProblem::NotPermitted:
        reason = QStringLiteral("読み込みの権限がないため、開けません。");
        break;
    case OpenProblem::ReadFailed: reason = QStringLiteral("読み込みに失敗しました。"); break;
    }
    // The system's own wording, when given, follows in parentheses.
    if (!failure.systemMessage.isEmpty())
        reason += QStringLiteral("\n（%1）").arg(failure.systemMessage);
    const QString next =
        failure.newDocument ? QStringLiteral("\n新しい文書で始めます。") : QString();
    return QStringLiteral("ファイルを開けませんでした。\n%1\n%2%3").arg(path, reason, next);
}

LineColumn lineColumnAt(QStringView text, Pos at) {
    LineColumn where;
    for (qsizetype i = 0; i < at && i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // The i + 1 < at check keeps the skip inside the range, so a CR just before `at` ends
            // a line on its own.
            if (c == u'\r' && i + 1 < at && text[i + 1] == u'\n')
                ++i;
            ++where.line;
            where.column = 1;
        } else if (!c.isLowSurrogate()) {
            // A low surrogate is the second half of one character, so a pair adds one column.
            ++where.column;
        }
    }
    return where;
}

namespace {

// The character at `at`, with both halves of a surrogate pair.
char32_t codePointAt(QStringView text, Pos at) {
    // `at` must lie inside the text; a high surrogate without a following low one comes back as
    // its own 16-bit value.
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at + 1]);
    return c.unicode();
}

QString shown(char32_t u) {
    // Control characters, DEL and surrogates get no quoted form, so the message names them only by
    // their code.
    if (u < 0x20 || u == 0x7F || QChar::isSurrogate(u))
        return {};
    return QStringLiteral("「%1」").arg(QString::fromUcs4(&u, 1));
}

} // namespace

QString unrepresentablePoint(QStringView text, Pos at, const QString& encoding) {
    const LineColumn where = lineColumnAt(text, at);
    const char32_t u = codePointAt(text, at);
    // The code point in hex, at least four digits, upper-cased: U+00E9, U+1F600.
    const QString code = QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 行 %2 列目の文字%3(%4) は、このファイルの文字コード %5 "
                          "では保存できないため、UTF-8 で保存します。")
        .arg(where.line)
        .arg(where.column)
        .arg(shown(u), code, encoding);
}

// `where` is worked out by the caller from the document's text.
QString undecodedBytesNotice(const QString& encoding, const DecodeLoss& loss, LineColumn where) {
    return QStringLiteral(
               "このファイルには、文字コード %1 として読めないバイトが %2 バイトありました"
               "（最初は %3 行 %4 列目）。\n読めないバイトは「\uFFFD」に置き換えて"
               "表示しています。保存すると、元のバイトはこの文字に置き換わります。")
        .arg(encoding)
        .arg(loss.bytes)
        .arg(where.line)
        .arg(where.column);
}

QString undecodedBytesPoint(const QString& encoding, const DecodeLoss& loss) {
    return QStringLiteral("開いたときに文字コード %1 として読めなかった %2 バイトは、"
                          "「\uFFFD」として保存されます。元のバイトは失われます。")
        .arg(encoding)
        .arg(loss.bytes);
}

QString contradictingDeclarationPoint(const QByteArray& label, const QString& encoding) {
    return QStringLiteral("このページは文字コードを %1 と宣言していますが、%2 で保存します。"
                          "ブラウザーは宣言のとおりに読むため、文字化けします。")
        .arg(QString::fromLatin1(label), encoding);
}

QString overwriteChangedPoint(const QString& path) {
    return QStringLiteral("%1\nはほかのプログラムで変更されています。"
                          "上書きすると、ほかのプログラムによる変更は失われます。")
        .arg(path);
}

QString recreateDeletedPoint(const QString& path) {
    return QStringLiteral("%1\nはほかのプログラムで削除されたか、名前が変わりました。"
                          "保存すると、ファイルを作り直します。")
        .arg(path);
}

QString saveConfirmation(const QStringList& points, const QByteArray& rewriteLabel) {
    QString text;
    // A single point stands as it is; several each take a bullet mark, one per line.
    if (points.size() == 1) {
        text = points.first();
    } else {
        for (const QString& point : points)
            text +=
                (text.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("・") + point;
    }
    // Without a label to rewrite to, the answers are OK and Cancel; with one, Yes, No and Cancel,
    // naming the label.
    if (rewriteLabel.isEmpty())
        return text + QStringLiteral("\n保存する場合は OK を、保存しない場合はキャンセルを"
                                     "押してください。");
    return text + QStringLiteral("\n宣言を %1 に書き換えて保存する場合ははいを、宣言はそのままで"
                                 "保存する場合はいいえを、保存しない場合はキャンセルを"
                                 "押してください。")
                      .arg(QString::fromLatin1(rewriteLabel));
}

QString rewriteDeclarationQuestion(const QByteArray& label, const QByteArray& newLabel) {
    return QStringLiteral("このページは文字コードを %1 と宣言しています。\n"
                          "宣言を %2 に書き換えますか？")
        .arg(QString::fromLatin1(label), QString::fromLatin1(newLabel));
}

QString saveFailure(const QString& path, const SaveResult& result) {
    QString reason;
    switch (result.problem) {
    case SaveProblem::IsFolder:
        reason = QStringLiteral("同じ名前のフォルダーがあるため、ファイルとして保存できません。");
        break;
    case SaveProblem::MissingFolder:
        reason = QStringLiteral("保存先のフォルダーが見つかりません。");
        break;
    case SaveProblem::UndecodableName: reason = undecodableNameReason(u"保存できません"); break;
    case SaveProblem::EmptyPath: reason = QStringLiteral("ファイル名がありません。"); break;
    // Every problem not named here, WriteFailed among them, gets the write-failure reason about
    // permissions and disk space.
    default:
        reason = QStringLiteral("書き込みに失敗しました。書き込みの権限やディスクの空き容量を"
                                "確認してください。");
        break;
    }
    if (!result.systemMessage.isEmpty())
        reason += QStringLiteral("\n（%1）").arg(result.systemMessage);
    // When the old content could not be put back, the place of its kept copy is named.
    if (!result.keptCopy.isEmpty())
        reason += QStringLiteral("\nファイルを元の内容に戻せませんでした。元の内容は次の場所に"
                                 "残してあります。\n%1")
                      .arg(result.keptCopy);
    return QStringLiteral("ファイルを保存できませんでした。\n%1\n%2").arg(path, reason);
}

QString backupFailureQuestion(const QString& backupPath, const QString& systemMessage) {
    // The backup path is shown with the system's own separators.
    return QStringLiteral("保存する前のファイルをバックアップとして残せませんでした。\n%1\n（%2）\n"
                          "バックアップなしで保存する場合は OK を、保存しない場合はキャンセルを"
                          "押してください。ファイルはまだ元のままです。")
        .arg(QDir::toNativeSeparators(backupPath), systemMessage);
}

QString formatText(const TextFormat& format) {
    // The encoding, " (BOM)" when the format has a byte order mark, two spaces, then the line-end
    // name: "UTF-8 (BOM)  LF".
    return QStringLiteral("%1%2  %3")
        .arg(format.encoding, format.bom ? QStringLiteral(" (BOM)") : QString(),
             lineEndName(format.lineEnd));
}

QString reopenQuestion(const QString& encoding) {
    return QStringLiteral("ファイルを %1 で読み込み直すと、編集中の内容は失われます。\n"
                          "読み込み直す場合は OK を、やめる場合はキャンセルを押してください。")
        .arg(encoding);
}

QString changedOnDiskQuestion(const QString& path, bool modified) {
    // The sentence about losing edits is added only when the document is modified.
    const QString edits =
        modified ? QStringLiteral("読み込み直すと、編集中の内容は失われます。\n") : QString();
    return QStringLiteral("%1\nはほかのプログラムで変更されました。\n%2読み込み直しますか？")
        .arg(path, edits);
}

QString deletedOnDiskNotice(const QString& path) {
    return QStringLiteral(
               "%1\nはほかのプログラムで削除されたか、名前が変わりました。\n"
               "編集中の内容はそのまま残っています。保存すると、ファイルを作り直します。")
        .arg(path);
}

namespace {

// Gives the copy's file name and, on an indented line, what is known of it: for a readable copy
// its original path, or the new-document label when it had none, and its time in local time.
QString recoveryCopyLine(const FoundRecoveryCopy& copy) {
    const RecoveryRead& read = copy.read;
    QString about;
    switch (read.problem) {
    case RecoveryProblem::None: {
        const QString file =
            read.header.path.isEmpty() ? QStringLiteral("（新規文書）") : read.header.path;
        const QString time =
            read.header.time.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        about = QStringLiteral("元のファイル: %1　時刻: %2").arg(file, time);
        break;
    }
    case RecoveryProblem::Unreadable:
        about = QStringLiteral("読み取れません（%1）").arg(read.systemMessage);
        break;
    case RecoveryProblem::NewerVersion:
        about = QStringLiteral("新しい版の形式で書かれているため、読み取れません");
        break;
    case RecoveryProblem::Truncated:
        about = QStringLiteral("途中で切れているため、読み取れません");
        break;
    case RecoveryProblem::NotRecovery:
    // A file that is not a recovery copy and a corrupt one get the same wording.
    case RecoveryProblem::Corrupt: about = QStringLiteral("壊れているため、読み取れません"); break;
    }
    return QStringLiteral("%1\n　%2").arg(copy.fileName, about);
}

} // namespace

QString recoveryCopiesSetAside(const QString& damagedFolder,
                               const std::vector<FoundRecoveryCopy>& copies) {
    // One entry per copy, joined by line breaks, followed by the folder they were moved to.
    QStringList lines;
    for (const FoundRecoveryCopy& copy : copies)
        lines << recoveryCopyLine(copy);
    return QStringLiteral("復元用の写しのうち、次のものは復元できません。\n%1\n\n"
                          "壊れたものは次のフォルダーに移しました。削除はしていません。\n%2")
        .arg(lines.join(u'\n'), QDir::toNativeSeparators(damagedFolder));
}

QString recoveryCopiesNotRemoved(const QStringList& failures) {
    return QStringLiteral("次の復元用の写しを削除できませんでした。\n%1").arg(failures.join(u'\n'));
}

QString recoveryCopyFailed(const RecoveryOutcome& outcome) {
    // The path of the copy that could not be written is shown with the system's separators, with
    // the system's reason.
    return QStringLiteral("終了を求められましたが、編集中の文書の復元用の写しを書けなかったため、"
                          "終了しませんでした。\n%1\n理由: %2\n"
                          "文書を保存してから終了してください。")
        .arg(QDir::toNativeSeparators(outcome.path), outcome.systemMessage);
}

} // namespace rilo::messages
