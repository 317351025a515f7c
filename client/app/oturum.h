#pragma once
// The session: everything learnt at login and kept for the rest of it. Read and written on the
// interface thread only; background work receives the client or values as arguments.

#include "api_client.h"
#include "kayit.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// Every preference with its default: sections "bildirim" and "gorunum".
const Kayit& VARSAYILAN_TERCIHLER();

class Oturum
{
public:
    ApiIstemcisiPtr api;                 // none in the serverless view and after logout
    Kayit profil = Kayit::object();
    Kayit referans = Kayit::object();
    Kayit listeler = Kayit::object();
    Kayit tercihler = VARSAYILAN_TERCIHLER();
    std::optional<QByteArray> foto;
    Kayit alanlar = Kayit::array();      // workspaces of an office employee
    std::optional<Kayit> calisma_alani;  // the chosen workspace

    // Replaces client, profile and reference data; lists fall back to the reference data's system
    // values; preferences are the defaults overlaid section by section (unknown sections dropped).
    void ac(ApiIstemcisiPtr istemci, const Kayit& profil,
            const Kayit& referans = Kayit(), const Kayit& listeler = Kayit(),
            const Kayit& tercihler = Kayit());
    // Back to the state of a fresh start (logout).
    void sifirla();

    bool calisan_mi() const;
    void alan_sec(const std::optional<Kayit>& alan);
    // The stored preference, or its default when missing.
    Kayit tercih(std::string_view bolum, std::string_view anahtar) const;
    // The user's list of the category, else its system values, else empty.
    QStringList liste(const QString& kategori) const;
    // The client, or ApiHatasi("sunucu_ayarli_degil").
    ApiIstemcisiPtr istemci() const;
};

// The program's one session object.
Oturum& oturum();

// Chooses the workspace at login: the one whose id equals the remembered id, else the first;
// none for an empty list.
std::optional<Kayit> alan_belirle(const Kayit& alanlar, const QString& hatirlanan_id);
