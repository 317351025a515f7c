#pragma once
// Stand-in main window: the profile's name, the serverless band and a logout button. The real
// window with its menu, top bar and pages replaces it.

#include "kayit.h"

#include <QMainWindow>

class AnaPencere : public QMainWindow
{
    Q_OBJECT
public:
    AnaPencere(Kayit profil, bool sunucusuz, QWidget* ust = nullptr);

    const Kayit& profil() const { return profil_; }
    bool sunucusuz() const { return sunucusuz_; }

signals:
    void oturumu_kapat();

private:
    Kayit profil_;
    bool sunucusuz_;
};
