#pragma once

#include "document/EditingBoxes.h"

namespace rilo {

// Makes the text of both editing boxes, line numbers included, larger or
// smaller for the time being, a point a step; the font, and what the
// settings keep of it, stay as they are.
class TextZoom {
public:
    explicit TextZoom(EditingBoxes& boxes) : boxes_(boxes) {}

    void zoomIn() { zoomTo(boxes_.active().zoom() + 1); }
    void zoomOut() { zoomTo(boxes_.active().zoom() - 1); }
    void reset() { zoomTo(0); }

private:
    void zoomTo(int points) {
        for (TextBox* box : boxes_.both())
            box->setZoom(points);
    }
    EditingBoxes& boxes_;
};

} // namespace rilo
