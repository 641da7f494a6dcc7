/*
 * Builds and reads the message by which a second start hands its files to the running editor, and
 * names the socket it travels on. encodeHandOver writes the mark, version and body length, then
 * each path in UTF-8 followed by a NUL. readHandOver checks that header against the bytes received
 * so far and reports Incomplete until the whole message is there; it then passes the body to
 * readBody. The display keys reduce a display name to characters a file name may hold, and
 * handOverSocketName joins the uid and the key.
 */
#include "platform/HandOver.h"

#include <QStringDecoder>
#include <QtEndian>

namespace rilo {

namespace {

constexpr char Mark[] = "RILOHTML";
constexpr qsizetype MarkSize = sizeof(Mark) - 1;
// Mark, 2-byte version and 4-byte length: 8 + 2 + 4 = 14 bytes.
constexpr qsizetype HeaderSize = MarkSize + 2 + 4;
// A socket's path must fit in sockaddr_un beside the runtime folder.
constexpr qsizetype LongestDisplayKey = 48;

HandOverReading rejected() { return {HandOverReading::State::Rejected, {}}; }

// Each path is absolute, in valid UTF-8, and ends with a NUL.
HandOverReading readBody(QByteArrayView body) {
    HandOverReading reading;
    reading.state = HandOverReading::State::Complete;
    if (body.isEmpty())
        return reading;
    // A body that ends with a NUL guarantees that each indexOf in the loop below finds one, so end
    // is never -1.
    if (!body.endsWith('\0'))
        return rejected();
    // The decoder is reused for every path; hasError is checked after each one.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype from = 0;
    while (from < body.size()) {
        const qsizetype end = body.indexOf('\0', from);
        const QByteArrayView bytes = body.sliced(from, end - from);
        // An empty path (two NULs in a row) also fails here, since it does not start with '/'.
        if (!bytes.startsWith('/'))
            return rejected();
        QString path = utf8.decode(bytes);
        if (utf8.hasError())
            return rejected();
        reading.paths << std::move(path);
        from = end + 1;
    }
    return reading;
}

QString fileNameSafe(const QString& text) {
    // Cut to the longest key first, then each character that is not a letter, digit, '.', '-' or
    // ':' becomes '_'.
    QString safe = text.left(LongestDisplayKey);
    for (QChar& c : safe) {
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u':';
        if (!kept)
            c = u'_';
    }
    return safe;
}

} // namespace

QByteArray encodeHandOver(const QStringList& paths) {
    QByteArray body;
    for (const QString& path : paths)
        body += path.toUtf8() + '\0';
    QByteArray message(Mark, MarkSize);
    char number[4];
    // The same 4-byte buffer holds the 2-byte version and then the 4-byte length.
    qToLittleEndian<quint16>(HandOverVersion, number);
    message.append(number, 2);
    qToLittleEndian<quint32>(quint32(body.size()), number);
    message.append(number, 4);
    return message + body;
}

HandOverReading readHandOver(const QByteArray& bytes) {
    // A foreign client is turned away at its first byte that differs.
    const qsizetype markBytes = std::min(bytes.size(), MarkSize);
    // Comparing only the bytes present means "RIL" waits for more, while "RIX" is rejected at
    // once.
    if (QByteArrayView(bytes).first(markBytes) != QByteArrayView(Mark, markBytes))
        return rejected();
    // A default reading is Incomplete.
    if (bytes.size() < HeaderSize)
        return {};
    if (qFromLittleEndian<quint16>(bytes.constData() + MarkSize) != HandOverVersion)
        return rejected();
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + MarkSize + 2);
    // The length is checked before it is added, so a huge claim is rejected at once instead of
    // being waited for, and whole cannot overflow.
    if (length > quint32(MaxHandOverBody))
        return rejected();
    const qsizetype whole = HeaderSize + qsizetype(length);
    if (bytes.size() < whole)
        return {};
    // The client sends one message and waits for the receipt.
    if (bytes.size() > whole)
        return rejected();
    return readBody(QByteArrayView(bytes).sliced(HeaderSize));
}

QByteArray handOverReceipt() { return QByteArrayLiteral("RILOHTML-OK\n"); }

QString x11DisplayKey(const QString& display) {
    // "unix:0.0" gives host "unix", which is cleared, and number "0.0", cut at the dot to "0", so
    // the key is "x-:0". Without a dot, indexOf gives -1 and left(-1) keeps the whole number.
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return QStringLiteral("x-") + fileNameSafe(display);
    QString host = display.left(colon);
    if (host == QLatin1String("unix"))
        host.clear();
    QString number = display.mid(colon + 1);
    number = number.left(number.indexOf(u'.'));
    return QStringLiteral("x-") + fileNameSafe(host + u':' + number);
}

QString waylandDisplayKey(const QString& display) {
    return QStringLiteral("wl-") + fileNameSafe(display);
}

QString handOverSocketName(uint uid, const QString& displayKey) {
    return QStringLiteral("rilo-html-%1-%2").arg(uid).arg(displayKey);
}

} // namespace rilo
