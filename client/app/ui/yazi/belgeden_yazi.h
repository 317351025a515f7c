#pragma once
// An editable writing made from an archived document (PDF, Word or UDF): the server converts it,
// the archived document stays as it is, and the new writing opens in an editor.

#include <QString>
#include <functional>

class QWidget;

// Asks the server in the background (up to two minutes) for a writing made from the document.
// A notice from the server (`uyari`) is shown first in a box titled "Yazı masası"; then the writing
// opens with yazi_ac, `yenile` running after its saves. Failure: a warning "Yazı masası" with the
// error's text.
void belgeden_yazi_ac(QWidget* ust, const QString& belge_id, std::function<void()> yenile = {});
