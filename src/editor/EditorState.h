#pragma once

#include "platform/Types.h"

#include <QString>
#include <array>

namespace rilo {

// The editor window's lasting state, in its fixed order. 8-bit fields are
// unsigned, 16-bit fields signed; booleans held in 16-bit fields are -1 for
// true and 0 for false. Caret back-offs are positions and as wide as the text.
struct EditorState {
    static constexpr int Slots = 12;

    QString fname;
    quint8 javaflag = 0;
    quint8 path2flag = 0;
    quint8 haspath = 0;
    QString javadir;
    QString path2;
    QString fpath;
    qint16 resv1 = 0;
    qint16 resv2 = 0;
    qint16 lastkey = 0;
    std::array<QString, Slots> btxsa;
    std::array<QString, Slots> btxea;
    std::array<QString, Slots> btba;
    std::array<Pos, Slots> btpa{};
    qint16 dirty = 0;
    quint8 smode = 0;
    QString sfind;
    QString skae;
    qint16 sche = 0;
    quint8 kaeflag = 0;
    qint16 tabkin = 0;
    quint8 actbox = 0;
};

} // namespace rilo
