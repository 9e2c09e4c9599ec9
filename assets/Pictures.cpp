#include "Pictures.h"

namespace Pictures {

const QLatin1StringView Background(":/pictures/Sfondo.jpg");
const QLatin1StringView PassportSample(":/pictures/Passaporto.jpg");
const QLatin1StringView IdentityCardSample(":/pictures/CartaIdentita.jpg");
const QLatin1StringView DrivingLicenceSample(":/pictures/Patente.jpg");
const QLatin1StringView OtherDocumentSample(":/pictures/AltroDocumento.jpg");
const std::array<QLatin1StringView, 3> Icon {QLatin1StringView(":/icons/48x48/apps/orvella.png"),
                                             QLatin1StringView(":/icons/128x128/apps/orvella.png"),
                                             QLatin1StringView(":/icons/256x256/apps/orvella.png")};

} // namespace Pictures
