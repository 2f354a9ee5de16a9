#include "services/platform/Benachrichtigungen.h"

namespace norvana {

namespace {

class OhneBenachrichtigungen final : public Benachrichtigungen
{
public:
    QCoro::Task<> initialisieren(QList<BenachrichtigungsKanal>) override { co_return; }
    QCoro::Task<> zeigen(Benachrichtigung) override { co_return; }
};

} // namespace

std::unique_ptr<Benachrichtigungen> Benachrichtigungen::standard()
{
    return std::make_unique<OhneBenachrichtigungen>();
}

} // namespace norvana
