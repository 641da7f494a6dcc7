#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace rilo {

// The encoding that a charset label names, resolved as browsers resolve it
// (labels of the WHATWG Encoding Standard, case-insensitive, surrounding
// white space ignored). Returns the encoding's name, or an empty string for
// a label that names no encoding.
QString encodingForLabel(QByteArrayView label);

// The names of every encoding of the standard, in its order.
QStringList encodingNames();

} // namespace rilo
