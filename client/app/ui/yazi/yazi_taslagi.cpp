// The editor's side of AI drafting: opening the dialog for this editor's case file, taking the
// case file the draft names, and placing the draft with its letterhead, marks and band.

#include "yazi/yazi_duzenleyici.h"

#include "ortak/arka_gorev.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "oturum.h"

#include "yapay_zeka/atiflar.h"
#include "yapay_zeka/taslak.h"
#include "yapay_zeka/yz_bandi.h"
#include "yazi_basligi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

void YaziDuzenleyici::taslak_ac()
{
    // A template belongs to no case file, so its draft has none either.
    const std::optional<QString> d = sablon_kutusu->isChecked() ? std::nullopt : secili_dosya_id();
    yz::taslak_penceresi(this, d, [this](const Kayit& sonuc) { taslagi_al(sonuc); });
}

void YaziDuzenleyici::taslagi_al(const Kayit& sonuc)
{
    const QString d = kayit::metin(sonuc, "dosya_id");
    const QString yuklu = dosya_ ? kayit::metin(*dosya_, "id") : QString();
    if (d.isEmpty() || d == yuklu) {
        taslagi_yerlestir(sonuc, true);
        return;
    }
    // The draft was written for another case file: it becomes this editor's before the draft is
    // placed, chosen in the selector without the effects of a user's choice.
    ApiIstemcisiPtr api = oturum().api;
    const QString onceki = son_dosya_secimi_;
    dosyayi_sessiz_sec(d);
    calistir(
        this,
        [api, d] {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->dosya(d);
        },
        [this, sonuc, d](Kayit k) {
            // The lawyer chose another case file meanwhile: that choice stands, the draft comes
            // without a letterhead.
            if (son_dosya_secimi_ != d) {
                taslagi_yerlestir(sonuc, false);
                return;
            }
            dosya_ = k;
            durumu_yenile();
            taslagi_yerlestir(sonuc, true);
        },
        [this, sonuc, onceki, d](const Hata& h) {
            // The draft and the lawyer's account are not thrown away: the editor keeps its case
            // file and the draft comes without a letterhead.
            if (son_dosya_secimi_ == d)
                dosyayi_sessiz_sec(onceki);
            hata_goster(h);
            taslagi_yerlestir(sonuc, false);
        });
}

void YaziDuzenleyici::taslagi_yerlestir(const Kayit& sonuc, bool antetli)
{
    const Kayit taslak = kayit::alt(sonuc, "taslak");
    const bool dosyali = !kayit::metin(sonuc, "dosya_id").isEmpty();
    const QString antet = antetli && dosyali && dosya_ ? baslik_html(dosya_, true) : QString();
    const QString html = yz::taslak_html(taslak, antet);

    QTextCursor c(sayfa->document());
    c.beginEditBlock();
    if (!sayfa->bos_mu() &&
        kancalar::soru(this, QStringLiteral("Yapay zekâ"),
                       QStringLiteral("Taslak yazının sonuna eklensin mi? (Hayır: yazının yerine geçer)"))) {
        c.movePosition(QTextCursor::End);
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        c.insertHtml(html);
    } else {
        // Replaced through the cursor, so that one undo brings the lawyer's text back.
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        c.setBlockFormat(QTextBlockFormat());
        c.setCharFormat(QTextCharFormat());
        c.insertHtml(html);
    }
    c.endEditBlock();
    sayfa->document()->setDocumentMargin(SAYFA_KENARI);

    son_atiflar_ = kayit::liste(taslak, "atiflar");
    yz::vurgula(sayfa->document(), son_atiflar_);

    const QString konu = kayit::metin(taslak, "konu").trimmed();
    const QString b = baslik->text().trimmed();
    if (!konu.isEmpty() && (b.isEmpty() || b == QStringLiteral("Yeni dilekçe")))
        baslik->setText(konu.left(80));

    yapay_zeka_bandi->doldur(taslak);
    degisti_yap();
}
