#pragma once
// The fixed heading of a petition (court salutation, case number, parties, counsel) built from a
// case-file record, and the placeholders of templates filled with the same values. Pure apart
// from reading the session's reference data, profile and workspace and the program's clock.
//
// Names and numbers come from users: everything taken from a record is HTML-escaped before it
// goes into HTML, so "Yılmaz & Ortakları" or a "<" in a name is shown as typed.

#include "kayit.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The placeholder names, braces included, in the order they are listed to the user.
const QStringList& YER_TUTUCULAR();

// Placeholder → value as plain text (not HTML). With a case file every placeholder has a value
// (possibly empty); without one only "{bugun}" and "{vekil}" do. "{taraflar}" holds one line per
// party, joined by "\n".
QMap<QString, QString> yer_tutucu_degerleri(const std::optional<Kayit>& dosya);

// The HTML body with every placeholder that has a value replaced by that value, escaped, line
// breaks becoming "<br>". Placeholders without a value, and any other text in braces, stay as
// they are. One pass over the body: text that a value brings in is never filled again.
QString yer_tutuculari_doldur(const QString& govde, const std::optional<Kayit>& dosya);

// The letterhead as HTML paragraphs. With `konusuz` the "KONU" and "AÇIKLAMALAR" lines are left
// out (the AI draft and the excuse letter bring their own).
QString baslik_html(const std::optional<Kayit>& dosya, bool konusuz = false);

namespace yazi_basligi {

// The court salutation in Turkish capitals with its dative ending: "BURSA 2. SULH HUKUK
// MAHKEMESİ'NE", "KAYSERİ CUMHURİYET BAŞSAVCILIĞI'NA", "… MAHKEMESİ'NE" without a unit.
QString _mahkeme_hitabi(const Kayit& dosya);

// A role's display name: the branch's own name, else the common roles' name, else the key with
// underscores as blanks and only its first letter capital.
QString _rol_adi(const QString& kol, const QString& rol);

// "Av. " and the counsel's name. For an office employee working in a lawyer's workspace that is
// the workspace owner, never the employee; without a known lawyer a placeholder to fill in.
QString vekil();

// One letterhead paragraph: no margins (the empty paragraphs space the heading), aligned "left",
// "center", "right" or "justify". `icerik` is HTML.
QString paragraf(const QString& icerik, const QString& hiza = QStringLiteral("left"));
// A paragraph holding one non-breaking space.
QString bos_paragraf();
// "<b>LABEL</b> : value" for a label and an escaped plain-text value.
QString etiketli(const QString& etiket, const QString& deger);

} // namespace yazi_basligi
