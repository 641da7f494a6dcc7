#pragma once

#include <QString>

namespace rilo {

class Form1;

// The search dialog and the find, step-wise replace and replace-all engine.
class Search {
public:
    explicit Search(Form1& form);
    ~Search();

    // Opens the dialog in Find mode (kenns) or Replace mode (chikan).
    void kenns();
    void chikan();
    void tann(const QString& mir, qint16 che);
    void chika(const QString& chi, const QString& kae, qint16 che);
    void alchi(const QString& chi, const QString& kae, qint16 che);
    void sagasi();
    void closeDialog();

private:
    Form1& f;
};

} // namespace rilo
