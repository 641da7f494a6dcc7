/*
 * Builds a Workspace whose box factory makes a pair of model boxes, the wrapped one sharing the
 * plain one's document, and whose disposer removes exactly that pair again; plain() and wrapped()
 * reach the current document's pair.
 */
#pragma once

#include "platform/model/ModelTextBox.h"
#include "workspace/Workspace.h"

#include <list>

namespace rilo::test {

// A workspace whose documents' boxes are model boxes kept here.
class ModelWorkspace {
public:
    ModelWorkspace()
        : workspace({[this] {
                         ModelTextBox& plain = boxes_.emplace_back();
                         ModelTextBox& wrapped = boxes_.emplace_back();
                         wrapped.shareDocumentWith(plain);
                         return EditingBoxes(plain, wrapped);
                     },
                     [this](EditingBoxes& gone) {
                         boxes_.remove_if([&](const ModelTextBox& b) {
                             return &b == &gone.plain() || &b == &gone.wrapped();
                         });
                     }}) {}

    ModelTextBox& plain() {
        return static_cast<ModelTextBox&>(workspace.current().boxes().plain());
    }
    ModelTextBox& wrapped() {
        return static_cast<ModelTextBox&>(workspace.current().boxes().wrapped());
    }

private:
    // A list, so boxes already handed out keep their addresses when later pairs are added;
    // declared before workspace, so it is destroyed after it.
    std::list<ModelTextBox> boxes_;

public:
    Workspace workspace;
};

} // namespace rilo::test
