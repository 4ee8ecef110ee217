#include "ProductAttributes.h"

namespace precifix {

void ProductAttributes::deriveKinds(const QString& label, const QString& name, int classeId) {
    // Substring tests are case-sensitive, and look at the whole label, so a
    // manufacturer's name can make a product a lubricant.
    isUsedBike = classeId == 1016;
    isLubricant = label.contains("GRAXA") || label.contains("OLEO");
    isElectricBike = label.contains("BICICLETA") && label.contains("ELETRICA");
    isBicycle = label.contains("BICICLETA") || label.contains("KIT MONT");
    isPaint = label.contains("TINTA");
    isTyre = name.left(4) == "PNEU";
    isTube = name.left(6) == "CAMARA";
}

}  // namespace precifix
