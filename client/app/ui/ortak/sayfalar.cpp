#include "ortak/sayfalar.h"

#include "ortak/bilesenler.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea* _kaydirilabilir(QWidget* icerik)
{
    auto* alan = new QScrollArea;
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidget(icerik);
    return alan;
}

ModulSayfasi::ModulSayfasi(const Modul& modul, QWidget* ust) : QWidget(ust), anahtar_(modul.anahtar)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    auto* kart = new Kart;
    auto* bos = new BosDurum(modul.ikon, modul.bos_baslik, modul.bos_aciklama, modul.bos_dugme,
                             modul.kategori.isEmpty() ? QStringLiteral("takvim") : modul.kategori);
    kart->icerik->addWidget(bos);
    d->addWidget(kart);
    connect(bos, &BosDurum::tiklandi, this, [this] { emit eylem(anahtar_); });
}

#include "moc_sayfalar.cpp"
