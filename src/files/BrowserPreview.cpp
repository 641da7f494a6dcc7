/*
 * Opens the current document's file in the desktop browser: savedFirst makes sure the file on disk
 * holds the text, saving through the file commands if the user agrees; show then checks the file
 * still exists and passes its absolute path as a file URL to the program starter. Each failure
 * shows a warning and returns false.
 */
#include "files/BrowserPreview.h"

#include "files/DocumentMessages.h"

#include <QFileInfo>
#include <QUrl>

namespace rilo {

QString BrowserPreview::saveFirstQuestion() {
    return QStringLiteral("ブラウザで表示するには、文書をいったん保存します。保存しますか？");
}

QString BrowserPreview::fileGone(const QString& path) {
    return QStringLiteral("ファイルが見つかりません。\n%1").arg(path);
}

QString BrowserPreview::browserFailed(const QString& path) {
    return QStringLiteral("ブラウザを起動できませんでした。\n%1").arg(path);
}

bool BrowserPreview::savedFirst() {
    if (document().hasPath() && !document().modified())
        return true;
    // Any answer but OK, or a save that fails or is cancelled in its own dialog, stops the
    // preview.
    if (messages_.show(saveFirstQuestion(), MessageBox::Buttons::OkCancel,
                       MessageBox::Icon::Question,
                       messages::warningTitle()) != MessageBox::Answer::Ok)
        return false;
    return files_.save();
}

bool BrowserPreview::show() {
    if (!savedFirst())
        return false;
    const QString path = document().path();
    // The file may have been removed or renamed since it was saved, so it is checked before the
    // browser is started.
    if (!QFileInfo(path).isFile()) {
        messages_.show(fileGone(path), MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation,
                       messages::warningTitle());
        return false;
    }
    // The path is made absolute so the URL does not depend on the working directory.
    if (programs_.openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
        return true;
    messages_.show(browserFailed(path), MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation,
                   messages::warningTitle());
    return false;
}

} // namespace rilo
