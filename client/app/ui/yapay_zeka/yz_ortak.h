#pragma once
// What every AI screen shares: the chip that marks a suggestion, its tooltip and the AI error box.
// The AI only proposes; the lawyer sees the suggestion under this chip and decides.

#include "hata.h"

#include <QString>

class QLabel;
class QWidget;

namespace yz {

// The chip's tooltip.
inline const QString ETIKET = QStringLiteral("Yapay zekâ önerisi · kaydetmeden önce kontrol et");

// The chip "yapay zekâ önerisi" (calendar colours) with ETIKET as its tooltip.
QLabel* yz_cipi();

// The warning "Yapay zekâ" with the failure's text: the code's message for a server error, the
// text of "sunucu_hatasi" for anything else.
void hata_goster(QWidget* ust, const Hata& hata);

// The information box "Yapay zekâ" for an answer that brought no result: the text of its `hata`
// code, or of "yz_cevap_yok" when it names none.
void cevapsiz_goster(QWidget* ust, const QString& hata_kodu);

} // namespace yz
