/*
 * Gives a field visitor the product's ID and price by name.
 */
#include "kitchen/ProductDetails.h"

namespace snack {

void ProductDetails::fields(FieldVisitor& v) {
  v.field("ProductID", ProductID);
  v.field("ProductPrice", ProductPrice);
}

}  // namespace snack
