#pragma once
// The support page ("Geri bildirim ve destek"): the help assistant on the left, the feedback form
// with what the user sent on the right. Each showing refreshes the feedback list and asks whether
// the AI is open to this account; the serverless view does neither.

#include <QWidget>

class GeriBildirimFormu;
class YardimAsistani;

class DestekSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit DestekSayfasi(QWidget* ust = nullptr);

    // What a showing does: the feedback list and the AI status, both in the background.
    void yenile();

    YardimAsistani* asistan = nullptr;
    GeriBildirimFormu* form = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
