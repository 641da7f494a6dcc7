#pragma once

#include "search/Search.h"
#include "support/ModelWorkspace.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace rilo::test {

// The search commands on a workspace of model boxes. Ctrl+N is the step the
// editor window runs for the key; the problems told are kept, in order.
class SearchFixture : public ::testing::Test {
protected:
    SearchFixture() {
        search.onProblem = [this](const QString& message) { problems << message; };
    }

    ModelTextBox& active() {
        return modelWorkspace.workspace.wrapOn() ? modelWorkspace.wrapped()
                                                 : modelWorkspace.plain();
    }
    Document& document() { return modelWorkspace.workspace.current(); }
    void ctrlN() { search.findNext(); }

    ModelWorkspace modelWorkspace;
    Search search{modelWorkspace.workspace};
    QStringList problems;
};

} // namespace rilo::test
