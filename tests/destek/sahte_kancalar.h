#pragma once
// Replaces every outside-world hook of kancalar while it lives: message boxes and questions are
// recorded and answered from a script, file dialogs return scripted paths, "open in another
// program" and desktop notifications are only recorded, and settings go to a private file.
// Nothing modal ever opens, so a test cannot hang on a box.

#include "ortak/kancalar.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <memory>

class SahteKancalar
{
public:
    struct Kutu
    {
        QString tur; // "bilgi", "uyari" or "soru"
        QPointer<QWidget> ust;
        QString baslik;
        QString metin;
    };
    struct Diyalog
    {
        QString tur; // "dosya_sec", "dosyalar_sec" or "kayit_yeri_sec"
        QString baslik;
        QString yol; // starting folder or suggested path
        QString suzgec;
    };
    struct Bildirim
    {
        QString baslik;
        QString metin;
    };

    SahteKancalar();
    ~SahteKancalar();
    SahteKancalar(const SahteKancalar&) = delete;
    SahteKancalar& operator=(const SahteKancalar&) = delete;

    // Script: answers are taken first in, first out. A question without a scripted answer gets
    // varsayilan_cevap and is counted in cevapsiz_sorular; a dialog without one is "cancelled".
    QQueue<bool> soru_cevaplari;
    bool varsayilan_cevap = false;
    QQueue<QString> secilecek_dosyalar;
    QQueue<QStringList> secilecek_listeler;
    QQueue<QString> kayit_yerleri;
    bool acma_sonucu = true;

    // Record.
    QList<Kutu> kutular;
    QList<Diyalog> diyaloglar;
    QList<QUrl> acilanlar;
    QList<Bildirim> bildirimler;
    int cevapsiz_sorular = 0;

    // Boxes of one kind, in order.
    QList<Kutu> kutular_turu(const QString& tur) const;
    // The private settings file every ayarlar() call opens.
    QString ayar_dosyasi() const;

private:
    QTemporaryDir klasor_;
    std::unique_ptr<kancalar::Degistirici> degistirici_;
};
