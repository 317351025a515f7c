#pragma once
// The case-file card: everything about one case file in one scrolling column (title and state,
// notice and warning bands, parties, details, numbers, note, the flow of hearings, deadlines and
// papers), shown inside the case files page in place of the list.

#include "dosya_numarasi.h"
#include "kayit.h"
#include "referans.h"

#include <QWidget>
#include <optional>

class QDialog;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// "2025/412 E." from the main number, else "Dosya {no}".
QString dosya_basligi(const Kayit& dosya);
// The Turkish text of a conflict warning of a save result or a case-file record.
QString uyari_metni(const Kayit& uyari);
// Status chip colour: "derdest" takvim, "kesinlesti" evrak, anything else notr.
QString durum_rengi(const QString& durum);

class DosyaKarti : public QWidget
{
    Q_OBJECT
public:
    static const QString TEBLIGAT_BANDI;

    explicit DosyaKarti(QWidget* ust = nullptr);

    void goster(const Kayit& dosya);
    const std::optional<Kayit>& dosya() const { return dosya_; }
    // Reloads the flow of the shown case file.
    void akisi_yukle();

    QPushButton* geri_dugmesi = nullptr;
    QPushButton* hesapla_dugmesi = nullptr; // the calculation window with this case file's values
    QPushButton* paylas_dugmesi = nullptr;   // hidden on a case file shared with the user
    QPushButton* duzenle_dugmesi = nullptr;
    QToolButton* diger_dugmesi = nullptr;
    QVBoxLayout* icerik = nullptr;
    QVBoxLayout* akis_alani = nullptr;
    // The flow card's buttons that add a hearing or appointment and a deadline to this case file.
    QPushButton* takvim_dugmesi = nullptr;
    QPushButton* sure_dugmesi = nullptr;
    // Places the later modules fill: the case file's writings, powers of attorney, decisions.
    QVBoxLayout* yazilar_alani = nullptr;
    QVBoxLayout* vekalet_alani = nullptr;
    QVBoxLayout* kararlar_alani = nullptr;

    // The sharing dialog of the shown case file, modal.
    void paylas();
    // Asks and deletes (the "Sil" entry of "Diğer").
    void sil();
    // New calendar entry / deadline for the shown case file; the flow reloads after a save.
    void yeni_takvim();
    void yeni_sure();
    // A flow row: fetches the record and opens its form (calendar entries and deadlines); other
    // kinds are handed on through akis_kaydi_acildi.
    void akis_kaydini_ac(const QString& tur, const QString& id);

signals:
    void geri();
    void duzenle(const Kayit& dosya);
    void silindi();
    void kisiye_git(const QString& kisi_id);
    // A flow row of a kind the card does not open itself was clicked: its kind and record id.
    void akis_kaydi_acildi(const QString& tur, const QString& id);

private:
    QWidget* baslik_satiri(const Kayit& d);
    QWidget* tebligat_bandi(const Kayit& d);
    QWidget* kisiler_karti(const Kayit& d);
    QWidget* bilgiler_karti(const Kayit& d);
    QWidget* numaralar_karti(const Kayit& d);
    QWidget* akis_karti();
    QWidget* bos_bolum(const QString& baslik, QVBoxLayout** alan);
    void akisi_goster(const Kayit& akis);
    void bekleyeni_kaldir();
    // Runs a form opened from the flow; a save or a deletion reloads the flow.
    void akis_formu(QDialog& form);
    // Papers: " Evrak" in the flow's header, and the form of a paper row.
    QPushButton* evrak_dugmesi();
    void evrak_formu(const std::optional<Kayit>& evrak);
    void evrak_ac(const QString& id);

    std::optional<Kayit> dosya_;
    quint64 akis_sirasi_ = 0;
};
