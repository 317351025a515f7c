#pragma once
// Powers of attorney without widgets: the reference tables with their fall-backs, the texts of
// the list cells, the status colours and the notice shown after a resignation's save.

#include "kayit.h"
#include "referans.h"

#include <QString>

namespace vekalet {

// `vekalet_belge_turleri` ("vekaletname" → "Vekâletname" when the table is missing).
Secenekler belge_turleri();
// `vekalet_durumlari` ("gecerli" → "Geçerli" when the table is missing).
Secenekler durumlar();
// `ozel_yetkiler` in table order (empty when the table is missing).
Secenekler ozel_yetkiler();

// Colour category of a status chip: gecerli evrak, azledildi sure, istifa finans, sona_erdi and
// anything else notr.
QString DURUM_RENGI(const QString& durum);
// The chip text: the status name in lower case (the key when unnamed).
QString durum_metni(const QString& durum);

// "Noter · yevmiye": the notary and "yev. " + journal number, the present ones joined by " · ",
// or "—".
QString noter_yevmiye(const Kayit& v);
// "Dosyalar": the linked case files' labels cut at the first " · ", joined by ", ", or "—".
QString dosyalar_metni(const Kayit& v);
// "Özel yetkiler": their names (the key when unnamed) in lower case joined by ", ", or
// "özel yetki yok".
QString ozel_yetkiler_metni(const Kayit& v);
// "Tarih": the short date, or "—".
QString tarih_metni(const Kayit& v);

// The "Süre eklendi" text for the deadline a resignation's save created.
QString sure_eklendi_metni(const Kayit& sure);

}  // namespace vekalet
