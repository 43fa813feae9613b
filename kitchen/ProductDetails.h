#pragma once
// What a sellable item is and what it is worth. On a base item both values are the sums over the
// base item and every part added to it; on an ingredient source or a sauce bottle they describe
// one portion; on a customer's order entry, the finished product wanted. Customers match an order
// entry and an item by ProductID alone. The table of IDs and prices is docs/products.md.
#include <cstdint>

#include "platform/core/component.h"

namespace snack {

class ProductDetails final : public Component {
 public:
  SNACK_COMPONENT(ProductDetails)
  void fields(FieldVisitor& v) override;

  int32_t ProductID = 0;
  int32_t ProductPrice = 0;  // coins
};

}  // namespace snack
