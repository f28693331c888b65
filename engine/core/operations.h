#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

class Component;

/// One public operation of a component class, callable by name with no argument or one text.
struct Operation {
  std::string_view name;
  void (*call)(Component& self, std::string_view text);
};

/// The per-class table of named operations. It serves delayed calls, host messages, button
/// bindings and the runner's `call`. A derived class's table may chain to its base's.
class OperationTable {
 public:
  OperationTable(std::initializer_list<Operation> ops, const OperationTable* base = nullptr)
      : ops_(ops), base_(base) {}

  /// The operation called `name`, searching this class first, then its bases; null if unknown.
  const Operation* find(std::string_view name) const {
    for (const OperationTable* t = this; t; t = t->base_) {
      for (const Operation& op : t->ops_) {
        if (op.name == name) return &op;
      }
    }
    return nullptr;
  }

  static const OperationTable& empty() {
    static const OperationTable table{};
    return table;
  }

 private:
  std::vector<Operation> ops_;
  const OperationTable* base_;
};

}  // namespace engine

/// Table entry for a parameterless member operation of `Class`.
#define HOOPS_OP(Class, method)                                                                 \
  ::engine::Operation {                                                                         \
#method, [](::engine::Component & c, std::string_view) { static_cast<Class&>(c).method(); } \
  }

/// Table entry for a member operation of `Class` taking one text.
#define HOOPS_OP_TEXT(Class, method)                                                         \
  ::engine::Operation {                                                                      \
#method, [](::engine::Component & c,                                                     \
                std::string_view text) { static_cast<Class&>(c).method(std::string(text)); } \
  }
