#pragma once
// A scripted OpenAI-compatible chat-completions provider on 127.0.0.1 (a free port, own thread)
// for the server's AI path: server tests, end-to-end client tests and the demo program
// avelora-sahte-yz. Only cpp-httplib, nlohmann json and Qt Core.
//
//   SahteYz yz;
//   QVERIFY(yz.baslat());
//   yz.cevap("yz_duzelt", {{"paragraflar", {"Düzeltilmiş metin."}}});
//   YerelSunucu s; s.yz_saglayici(yz.adres()); s.baslat();
//
// The server posts to adres() + "/chat/completions" with the header "X-Avelora-Islem: <islem>"
// (yz_duzelt, yz_revize, yz_taslak, yz_yardim, yz_belge_tani); the fake answers with a chat
// completion whose choices[0].message.content is the scripted JSON, serialised. An operation
// without a script answers 500 (so a missing script shows as `yz_hatasi`).
//
// Identity numbers, IBANs, telephone and e-mail addresses reach the provider as "[TCKN_1]",
// "[IBAN_1]", "[TELEFON_1]", "[EPOSTA_1]"; marks in the scripted content are put back by the
// server. A refusal ("refusal" in the message, or finish_reason "content_filter") answers
// `yz_cevap_yok`, an answer cut at finish_reason "length" `yz_hatasi` (use ham_cevap for both).
//
// What the server expects as the model's content, per operation (a JSON object):
//
//  yz_duzelt     {"paragraflar": ["...", ...]}
//                exactly one corrected text per paragraph the server sent to the model, in order.
//                The server sends only the non-blank paragraphs (the user message is a JSON object
//                {"uslup": bool, "paragraflar": [...]}) and puts blank ones back in place itself.
//  yz_revize     {"paragraflar": ["...", ...], "atiflar": [{"tur": "kanun"|"karar", "metin": "..."}]}
//                any number of new paragraphs; `metin` of a citation exactly as written in them.
//  yz_taslak     {"hitap": "...", "konu": "...",
//                 "bloklar": [{"tur": "baslik"|"madde"|"sag"|"paragraf", "metin": "..."}],
//                 "atiflar": [{"tur": "kanun"|"karar", "metin": "..."}],
//                 "eksikler": ["...", ...], "notlar": "..."}
//                every missing item has its place in the text as "[...]" (the item's words inside
//                the brackets, e.g. "[davalının adresi]"). The server fills kanun/madde and
//                dogrulandi itself, drops citations whose text is not in the draft and matches
//                eksikler with the bracket places.
//  yz_yardim     {"cevap": "Markdown text"}
//  yz_belge_tani {"yon": "gelen"|"giden", "evrak_turu": "...", "baslik": "..."|null,
//                 "evrak_tarihi": "YYYY-MM-DD"|null, "mahkeme": ...|null, "esas_no": "2026/328"|null,
//                 "karar_no": ...|null, "taraflar": ["..."], "ozet": ...|null, "beklenen": ...|null,
//                 "ara_kararlar": ["..."], "sonraki_durusma": {"tarih": "YYYY-MM-DD", "saat": "HH:MM"}|null,
//                 "gerekceli_karar": bool, "bekleyen_oneri": bool,
//                 "vekaletname": {"noter", "yevmiye_no", "tarih", "muvekkil", "ozel_yetkiler": [...]}|null}
//                no dosya_id: the server finds the caller's case file by esas_no (or the case
//                file's own number) itself.

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

class SahteYz
{
public:
    SahteYz();
    ~SahteYz();
    SahteYz(const SahteYz&) = delete;
    SahteYz& operator=(const SahteYz&) = delete;

    // Loopback, a free port, its own thread. `port` 0 picks a free one.
    bool baslat(int port = 0);
    QString adres() const;  // "http://127.0.0.1:PORT/v1"
    int port() const;

    // The model's answer content for an operation; it stays until replaced.
    void cevap(const QString& islem, const nlohmann::ordered_json& icerik);
    // The whole HTTP answer body as given (malformed answers, provider errors).
    void ham_cevap(const QString& islem, const QByteArray& govde, int durum = 200);
    // Waits this long before answering the operation.
    void gecikme(const QString& islem, int ms);
    // Bodies received for the operation, in order.
    QList<nlohmann::ordered_json> istekler(const QString& islem) const;
    // Headers of the last request for the operation (lower-case names), for checks on the key.
    QString son_baslik(const QString& islem, const QString& ad) const;
    void temizle();

    // Good canned Turkish answers for every operation (the demo program and end-to-end tests).
    static nlohmann::ordered_json ornek_icerik(const QString& islem);
    // Loads them all, and makes yz_duzelt answer from the request: every paragraph sent comes
    // back with common typos fixed (ornek_duzeltme), so any page can be corrected.
    void ornekleri_yukle();
    // On (or off): yz_duzelt answers from the request as above, whatever its script says.
    void duzeltmeyi_yansit(bool acik);
    // "müvekil" -> "müvekkil", "dilekce" -> "dilekçe", "birşey" -> "bir şey", a blank before
    // punctuation and double blanks removed, ...
    static QString ornek_duzeltme(const QString& paragraf);

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};
