#include "search/Search.h"

#include "editor/Form1.h"

namespace rilo {

Search::Search(Form1& form) : f(form) {}
Search::~Search() = default;

void Search::kenns() {}
void Search::chikan() {}
void Search::tann(const QString&, qint16) {}
void Search::chika(const QString&, const QString&, qint16) {}
void Search::alchi(const QString&, const QString&, qint16) {}
void Search::sagasi() {}
void Search::closeDialog() {}

} // namespace rilo
