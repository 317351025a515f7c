#pragma once
// The "Finans" module page: the lawyer's money desk. Two accounts kept apart (the fee account and
// the clients' expense trust), three summary figures, one quick button per kind of movement, and
// three lists: movements, fee contracts and the instalments still expected, from which a payment
// is taken in one step. The user says what happened; the server books it to the right account.

#include "ortak/disari_aktar.h"
#include "ortak/sayfalar.h"
#include "kayit.h"

#include <QHash>
#include <QList>
#include <QWidget>

class ListeTablosu;
struct Satir;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// The account chips of the movements list, in order: (account key, caption); "" is all.
const FiltreSecenekleri& HESAP_FILTRELERI();

class FinansSayfasi : public QWidget
{
    Q_OBJECT
public:
    enum Sekme { HAREKETLER = 0, SOZLESMELER, BEKLENEN };
    enum HareketSutunu { H_TARIH = 0, H_MUVEKKIL, H_NE_OLDU, H_DOSYA, H_TUTAR };
    enum SozlesmeSutunu { S_TARIH = 0, S_MUVEKKIL, S_UCRET, S_ODEME, S_KALAN, S_BELGE };
    enum BeklenenSutunu { B_VADE = 0, B_KALAN_GUN, B_MUVEKKIL, B_KALAN_TUTAR, B_DUGME };

    explicit FinansSayfasi(QWidget* ust = nullptr);

    // Reloads all four parts independently: summary, movements, contracts, expected payments.
    void yenile();
    // The movement form for a kind (and client); the page reloads after a save. True when saved.
    bool yeni_hareket(const QString& tur = QStringLiteral("ucret_alindi"), const QString& kisi_id = QString());
    // The contract form (for a client); the page reloads after a save. True when saved.
    bool yeni_sozlesme(const QString& kisi_id = QString());
    // The movements under an account ("" for all, "ucret", "emanet"); reloads only the movements.
    void hesap_sec(const QString& hesap);
    const QString& hesap() const { return hesap_; }
    // "Ödeme al" on an expected payment: the fee form for its first client, the remaining amount
    // filled in and this instalment chosen.
    bool odeme_al(int satir);

    // Answers as they arrive (public so that tests and the bench can hand them over).
    void ozeti_doldur(const Kayit& ozet);
    void hareketleri_doldur(Kayit cevap);
    void sozlesmeleri_doldur(Kayit cevap);
    void beklenenleri_doldur(Kayit cevap);

    // What "Dışa aktar" saves: the summary figures and the table of the tab shown.
    disari_aktar::RaporVerisi rapor() const;

    // Summary cards: title, value and the line under it.
    QLabel* ucret_degeri = nullptr;
    QLabel* ucret_alti = nullptr;
    QLabel* emanet_degeri = nullptr;
    QLabel* emanet_alti = nullptr;
    QLabel* taksit_degeri = nullptr;
    QLabel* taksit_alti = nullptr;
    QList<QPushButton*> tur_dugmeleri;   // one per kind of movement, in the table's order
    QPushButton* sozlesme_ekle = nullptr;
    QTabWidget* sekmeler = nullptr;
    QHash<QString, QToolButton*> hesap_dugmeleri;
    ListeTablosu* hareket_tablosu = nullptr;
    ListeTablosu* sozlesme_tablosu = nullptr;
    ListeTablosu* beklenen_tablosu = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ozeti_yukle();
    void hareketleri_yukle();
    void sozlesmeleri_yukle();
    void beklenenleri_yukle();
    Satir hareket_satiri(const Kayit& h) const;
    Satir sozlesme_satiri(const Kayit& s) const;
    Satir beklenen_satiri(const Kayit& b) const;
    void hareket_ac(int satir);
    void sozlesme_ac(int satir);
    bool hareket_formu(const Kayit& hareket);
    bool sozlesme_formu(const Kayit& sozlesme);
    QWidget* belge_hucresi_yap(int satir);
    QWidget* odeme_dugmesi_yap(int satir);

    QString hesap_;
    // The records of the rows shown, by id, for their forms, paperclips and payments.
    QHash<QString, Kayit> hareketler_;
    QHash<QString, Kayit> sozlesmeler_;
    QHash<QString, Kayit> beklenenler_;
    // Each part numbers its loads: only the newest answer is shown.
    quint64 ozet_sirasi_ = 0;
    quint64 hareket_sirasi_ = 0;
    quint64 sozlesme_sirasi_ = 0;
    quint64 beklenen_sirasi_ = 0;
    quint64 acma_sirasi_ = 0;
};
