#include "services/platform/Standbild.h"

#include "widgets/desktop/FotoAufnahmeDialog.h"

namespace norvana {

namespace {

// The member sees the picture before it goes anywhere: the capture dialog.
class QtStandbild final : public Standbild
{
public:
    QCoro::Task<std::optional<QString>> aufnehmen(QWidget* kontext, int qualitaet) override
    {
        auto t = FotoAufnahmeDialog::aufnehmen(kontext, qualitaet);
        co_return co_await t;
    }
};

} // namespace

std::unique_ptr<Standbild> Standbild::standard()
{
    return std::make_unique<QtStandbild>();
}

} // namespace norvana
