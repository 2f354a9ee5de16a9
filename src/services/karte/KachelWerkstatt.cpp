#include "services/karte/KachelWerkstatt.h"

#include "services/karte/KartenStil.h"
#include "services/karte/VektorKachel.h"
#include "utils/Hintergrund.h"

namespace norvana::kachelWerkstatt {

QCoro::Task<std::shared_ptr<const VektorKachel>> lesen(QByteArray roh)
{
    auto lauf = imHintergrund<std::shared_ptr<const VektorKachel>>(
        [roh = std::move(roh)] { return std::make_shared<const VektorKachel>(VektorKachel::lesen(roh)); });
    std::shared_ptr<const VektorKachel> kachel = co_await lauf;
    co_return kachel;
}

QCoro::Task<std::shared_ptr<const KachelBild>> malen(std::shared_ptr<const VektorKachel> kachel,
                                                     std::shared_ptr<const KartenStil> stil, KachelBildAuftrag auftrag)
{
    auto lauf =
        imHintergrund<std::shared_ptr<const KachelBild>>([kachel = std::move(kachel), stil = std::move(stil), auftrag] {
            return std::make_shared<const KachelBild>(kachelMaler::bildMalen(kachel, *stil, auftrag));
        });
    std::shared_ptr<const KachelBild> bild = co_await lauf;
    co_return bild;
}

} // namespace norvana::kachelWerkstatt
