#pragma once
// The decision library's rules without widgets: the names and colours of courts, relations and
// tags, the line a decision row shows under its citation, the "Diğer" court filter and the export
// table. The screens in ui/kutuphane draw what these functions decide.

#include "kayit.h"
#include "raporlar.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace kutuphane {

// How much of a summary a row shows before "…".
inline constexpr int OZET_SINIRI = 220;

// Court keys the program knows by name.
const QStringList& MAHKEMELER();
// Court keys that have a filter button of their own; the rest fall under "Diğer".
const QStringList& ANA_MAHKEMELER();

// Relation → chip category: lehe evrak, aleyhe sure, bilgi notr.
const QHash<QString, QString>& ILISKI_RENGI();
// The chip category of a relation; anything unknown is "notr".
QString iliski_rengi(const QString& iliski);
// Tag chips use this category.
inline const QString ETIKET_RENGI = QStringLiteral("takvim");
// Relations in order: lehe, aleyhe, bilgi.
const QStringList& ILISKILER();
// The relation's name from the reference map `karar_iliskileri`, else "Lehe", "Aleyhe",
// "Bilgi için"; any other key shows itself.
QString iliski_adi(const QString& iliski);

// Court → placeholder of the free-text chamber field; a court without an example has none.
const QHash<QString, QString>& DAIRE_ORNEGI();
QString daire_ornegi(const QString& mahkeme);

// The court's name from `karar_mahkemeleri`; the key itself when the reference has none; "" for
// an empty key.
QString mahkeme_adi(const QString& mahkeme);

// Runs of white space (blanks, tabs, line breaks) as one blank, trimmed at both ends.
QString bosluk_daralt(const QString& metin);
// The first `sinir` characters (code points, never half a surrogate pair) with "…" appended
// when the text was longer; white space collapsed first.
QString kisalt(const QString& metin, int sinir = OZET_SINIRI);
// The line under a decision's citation: "Metinde: …{match}…" when the search hit its text
// (`eslesen`), else its summary cut; "" when it has neither.
QString alt_satir(const Kayit& karar);
// Whether the row shows `eslesen` rather than the summary.
bool metinde_eslesti(const Kayit& karar);

// Whether the short name says more than the citation (it is shown apart only then).
bool baslik_ayri(const Kayit& karar);
// The decision as an entry of a selector: "{baslik} · {atif}", or the name alone when they are
// the same (or one is missing).
QString secim_metni(const Kayit& karar);

// Filter key of the page → the `mahkeme` query: "tumu" and "diger" ask for every court.
std::optional<QString> mahkeme_sorgusu(const QString& filtre);
// With "diger" only decisions of courts other than Yargıtay, Danıştay and the Constitutional
// Court are kept; any other filter keeps the list as it is.
Kayit filtreye_daralt(const Kayit& kararlar, const QString& filtre);

// A link label "2025/412 E. · İstanbul 3. Asliye Hukuk" → its number ("2025/412 E.", or "Dosya"
// when empty) and the rest joined again by " · ".
std::pair<QString, QString> dosya_parcalari(const QString& dosya);

// The export: columns "Tarih", "Mahkeme", "Atıf", "Ad", "Etiketler", "Özet".
const QStringList& RAPOR_SUTUNLARI();
QStringList rapor_satiri(const Kayit& karar);
raporlar::Bolum rapor_bolumu(const Kayit& kararlar);

} // namespace kutuphane
