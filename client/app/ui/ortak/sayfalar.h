#pragma once
// Page parts: the scroll wrapper of long pages and the fallback page of a module without a page
// of its own.

#include "moduller.h"

#include <QWidget>

class QScrollArea;

// Wraps a page's content in a scroll area that resizes it to its width and never scrolls
// sideways.
QScrollArea* _kaydirilabilir(QWidget* icerik);

// A module's empty state in a card; `eylem` carries the module key when its button is clicked.
class ModulSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit ModulSayfasi(const Modul& modul, QWidget* ust = nullptr);
    const QString& anahtar() const { return anahtar_; }

signals:
    void eylem(const QString& anahtar);

private:
    QString anahtar_;
};
