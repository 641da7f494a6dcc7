#pragma once

#include "workspace/Workspace.h"

namespace rilo {

// Makes the text of every document's editing boxes, line numbers included,
// larger or smaller for the time being, a point a step; the font, and what
// the settings keep of it, stay as they are.
class TextZoom {
public:
    explicit TextZoom(Workspace& workspace) : workspace_(workspace) {}

    void zoomIn() { zoomTo(workspace_.current().box().zoom() + 1); }
    void zoomOut() { zoomTo(workspace_.current().box().zoom() - 1); }
    void reset() { zoomTo(0); }

private:
    void zoomTo(int points) {
        for (TextBox* box : workspace_.allBoxes())
            box->setZoom(points);
    }
    Workspace& workspace_;
};

} // namespace rilo
