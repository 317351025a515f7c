#pragma once
// A field of several choices over a single-choice selector (contacts, case files…): the chosen
// items as chips above, each removed by a click, and below the selector with "Ekle". The value is
// the chosen ids in the order they were first added.

#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class AkisDuzeni;
class QPushButton;
class Secici;

class CokluSecici : public QWidget
{
    Q_OBJECT
public:
    // Takes over `secici` (a KisiKutusu, DosyaSecici or any Secici whose items carry ids).
    explicit CokluSecici(Secici* secici, QWidget* ust = nullptr);

    // Replaces the choice: ids with their names, same order (a missing name shows the id).
    void ayarla(const QStringList& idler, const QStringList& adlar);
    // The chosen ids in the order they were first added.
    QStringList degerler() const;
    // The shown names, same order.
    QStringList adlar() const;

    // Adds the selector's current item; nothing when nothing is selected. Returns whether an
    // item was added or renamed.
    bool ekle();
    // Adds `id` under `ad`; an id already chosen keeps its place and only takes the new name.
    void ekle(const QString& id, const QString& ad);
    void kaldir(const QString& id);

    // The chip of an id (a button "{ad}  ×"), for keyboard and tests; nullptr when not chosen.
    QPushButton* cip(const QString& id) const;
    // The chips in their order.
    QList<QPushButton*> cipler() const;

    Secici* secici = nullptr;
    QPushButton* ekle_dugmesi = nullptr;
    QWidget* cip_alani = nullptr;

signals:
    void degisti();

private:
    void cipleri_ciz();

    QList<QPair<QString, QString>> secilenler_;   // id, name
    AkisDuzeni* akis_ = nullptr;
    QWidget* capa_ = nullptr;
};
