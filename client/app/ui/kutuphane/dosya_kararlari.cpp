/*
 * Lists the decisions linked to one case file and reloads them in the background. yenile() passes
 * the answer to doldur(), which replaces all rows; the constructor starts the first load itself.
 * bagla() and ac() run modal windows and reload only if something was linked or changed there.
 */
#include "kutuphane/dosya_kararlari.h"

#include "kutuphane/karar_penceresi.h"
#include "kutuphane/karar_satiri.h"
#include "kutuphane/karar_secimi.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "oturum.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

DosyaKararlari::DosyaKararlari(const QString& dosya_id, QWidget* ust) : QWidget(ust), dosya_id_(dosya_id)
{
    setObjectName(QStringLiteral("saydam"));
    liste_ = new QVBoxLayout(this);
    liste_->setContentsMargins(0, 0, 0, 0);
    liste_->setSpacing(6);
    bos = etiket(QStringLiteral("Bu dosyaya bağlı emsal karar yok. Lehe ya da aleyhe kararları bağlarsan dilekçe yazarken "
                                "burada hazır olur."),
                 QStringLiteral("body"), true, true);
    // Until the first answer nothing is claimed; serverless nothing will come.
    bos->setVisible(!oturum().api);
    liste_->addWidget(bos);
    yenile();
}

void DosyaKararlari::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || dosya_id_.isEmpty())
        return;
    const QString id = dosya_id_;
    // Two quick calls get the numbers 1 and 2. If the answer to 1 comes in last, sira_ is already
    // 2 and the answer is dropped.
    const quint64 sira = ++sira_;
    calistir(
        this, [api, id]() { return api->dosyanin_kararlari(id); },
        [this, sira](Kayit c) {
            if (sira == sira_)
                doldur(c);
        },
        // The card shows the rest of the case file; a missing list is not worth a box.
        [](const Hata&) {});
}

void DosyaKararlari::doldur(const Kayit& cevap)
{
    for (KararSatiri* s : std::as_const(satirlar)) {
        s->hide();
        // Deleted later, not at once: an answer can arrive while ac() still runs its modal window
        // from a signal of one of these rows. Hiding takes the row off the card in the meantime.
        s->deleteLater();
    }
    satirlar.clear();
    for (const Kayit& k : kayit::liste(cevap, "kararlar")) {
        const QString iliski = kayit::metin(k, "iliski");
        auto* s = new KararSatiri(k, iliski.isEmpty() ? std::nullopt : std::optional<QString>(iliski));
        connect(s, &KararSatiri::ac, this, &DosyaKararlari::ac);
        liste_->addWidget(s);
        satirlar.append(s);
    }
    bos->setVisible(satirlar.isEmpty());
    emit yenilendi();
}

bool DosyaKararlari::bagla()
{
    KararSecimi form(dosya_id_, window());
    form.exec();
    if (!form.sonuc)
        return false;
    yenile();
    return true;
}

void DosyaKararlari::ac(const QString& karar_id)
{
    if (karar_id.isEmpty())
        return;
    KararPenceresi p(karar_id, window(), dosya_id_);
    // The window can report several changes before it closes; the flag turns them into one reload
    // afterwards.
    bool degisti = false;
    connect(&p, &KararPenceresi::degisti, this, [&degisti] { degisti = true; });
    p.exec();
    if (degisti)
        yenile();
}
