// A settings file of any bytes, decoded and read one item at a time in both
// forms that items take. Beyond the sanitizers, it checks that every line
// read as a text item, or as a whole-line item, reads back as the same text
// from what the writer makes of it, and so does every line after it.
#include "FuzzSupport.h"

#include "settings/SettingsFormat.h"

namespace rilo::fuzz {
namespace {

template <class Read> QStringList allItems(const QString& text, Read read) {
    SettingsReader in(text);
    QStringList items;
    while (const std::optional<QString> item = read(in))
        items << *item;
    return items;
}

void checkItemForms(const QByteArray& bytes) {
    const QString text = decodeSettings(bytes);
    const QStringList fields = allItems(text, [](SettingsReader& in) { return in.field(); });
    const QStringList lines = allItems(text, [](SettingsReader& in) { return in.wholeLine(); });
    for (const QString& item : fields) {
        [[maybe_unused]] const auto a = leadingNumber(item);
        [[maybe_unused]] const auto b = wholeNumber(item);
        [[maybe_unused]] const auto c = boolean(item);
    }

    // The file starts with a number, as the editor's does, so no text of
    // the writer's can look like a byte-order mark.
    SettingsWriter out;
    out.number(0);
    for (const QString& item : fields)
        out.text(item);
    for (const QString& item : lines)
        out.wholeLine(item);
    FUZZ_CHECK(out.lineCount() == 1 + fields.size() + lines.size());

    SettingsReader in(decodeSettings(out.bytes()));
    FUZZ_CHECK(in.wholeLine() == QStringLiteral(" 0 "));
    for (const QString& item : fields)
        FUZZ_CHECK(in.field() == item);
    for (const QString& item : lines)
        FUZZ_CHECK(in.wholeLine() == item);
    FUZZ_CHECK(!in.field());
}

} // namespace
} // namespace rilo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rilo::fuzz::checkItemForms(rilo::fuzz::inputBytes(data, size));
    return 0;
}
