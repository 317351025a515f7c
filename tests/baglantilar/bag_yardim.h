#pragma once
// What the connections tests share: three accounts on one local server and switching the
// program's session between them, and looking at what a screen shows.

#include "api_client.h"
#include "oturum.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace bag_test {

// Generous: the tests also run under sanitizers on a slow shared machine.
inline constexpr int BEKLEME = 20000;

// One logged-in account: its client and what the login loaded.
struct Hesap
{
    std::shared_ptr<ApiIstemcisi> api;
    Kayit profil;
    Kayit referans;
    Kayit listeler;
    Kayit alanlar;

    QString id() const { return kayit::metin(profil, "id"); }
};

// The session as it is now (right after YerelSunucu::avukat_oturumu / calisan_oturumu).
inline Hesap oturumdan()
{
    const Oturum& o = oturum();
    return {o.api, o.profil, o.referans, o.listeler, o.alanlar};
}

// Makes `h` the program's session again.
inline void gir(const Hesap& h)
{
    Oturum& o = oturum();
    o.ac(h.api, h.profil, h.referans, h.listeler);
    o.alanlar = h.api ? kayit::liste(h.api->calisma_alanlari(), "alanlar") : Kayit::array();
    o.alan_sec(alan_belirle(o.alanlar, QString()));
}

// Connects two accounts: `a` asks, `b` accepts. Returns the connection id.
inline QString bagla(const Hesap& a, const Hesap& b)
{
    a.api->baglanti_istegi(b.id());
    for (const Kayit& g : kayit::liste(b.api->baglantilar(), "gelen"))
        if (kayit::metin(kayit::alt(g, "kisi"), "id") == a.id()) {
            const QString id = kayit::metin(g, "id");
            b.api->baglanti_yanitla(id, true);
            return id;
        }
    return {};
}

// Widgets put into a shown layout become visible on the next turn of the event loop.
inline void isle() { QCoreApplication::processEvents(); }

// Texts of the visible labels under a widget (widgets of an earlier rebuild are hidden at once).
inline QStringList gorunen_yazilar(const QWidget* kok)
{
    isle();
    QStringList l;
    for (const QLabel* e : kok->findChildren<QLabel*>())
        if (e->isVisibleTo(kok->window()) && !e->text().isEmpty())
            l.append(e->text());
    return l;
}

// The visible buttons under a widget whose text, without its spacing blanks, is `yazi`.
inline QList<QPushButton*> gorunen_dugmeler(const QWidget* kok, const QString& yazi)
{
    isle();
    QList<QPushButton*> l;
    for (QPushButton* b : kok->findChildren<QPushButton*>())
        if (b->isVisibleTo(kok->window()) && b->text().trimmed() == yazi)
            l.append(b);
    return l;
}

} // namespace bag_test
