// The owner's index of its components' names under random renames, insertions and frees: FindComponent answers as
// a plain scan of the owned components comparing names without case would, and a duplicate name is refused
// exactly when such a scan finds another component of that name. A small pool of names keeps the table's probe
// runs crowded, so removals from the middle of a run (which move later entries up) are exercised often.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/sysutils.h"
#include "classes/typinfo.h"
#include "test_classes.h"

using namespace vcl;
using namespace vcltest;

namespace {

TComponent* ScanFor(const TComponent& Owner, const std::string& Name) {
  if (Name.empty()) return nullptr;
  for (int i = 0; i < Owner.ComponentCount(); ++i)
    if (SameText(Owner.Components(i)->Name(), Name)) return Owner.Components(i);
  return nullptr;
}

// Name in a random mixture of upper and lower case.
std::string RandomCase(std::string Name, std::mt19937& Rng) {
  for (char& c : Name)
    if (Rng() & 1) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return Name;
}

}  // namespace

TEST(NameIndex, FindAndDuplicateChecksMatchAScanUnderRandomEdits) {
  struct TCase {
    int PoolSize;
    int MaxComponents;
    unsigned Seed;
  };
  for (const TCase& tc : {TCase{12, 10, 1}, TCase{40, 30, 2}, TCase{600, 500, 3}}) {
    SCOPED_TRACE(tc.PoolSize);
    std::mt19937 rng(tc.Seed);
    std::vector<std::string> pool;
    for (int i = 0; i < tc.PoolSize; ++i) pool.push_back("item" + std::to_string(i));
    TTestForm form(nullptr);
    for (int step = 0; step < 6000; ++step) {
      const int count = form.ComponentCount();
      const unsigned op = rng() % 4;
      if (op == 0 && count < tc.MaxComponents) {
        new TTestTimer(&form);
      } else if (op == 1 && count > 0) {
        delete form.Components(int(rng() % unsigned(count)));
      } else if (count > 0) {
        TComponent* c = form.Components(int(rng() % unsigned(count)));
        const std::string name = rng() % 8 == 0 ? std::string() : RandomCase(pool[rng() % pool.size()], rng);
        TComponent* holder = ScanFor(form, name);
        const bool refused = holder && holder != c;
        bool threw = false;
        try {
          c->SetName(name);
        } catch (const EComponentError&) {
          threw = true;
        }
        ASSERT_EQ(threw, refused) << name;
        if (!threw) {
          ASSERT_EQ(c->Name(), name);
        }
      }
      const std::string probe = RandomCase(pool[rng() % pool.size()], rng);
      ASSERT_EQ(form.FindComponent(probe), ScanFor(form, probe)) << probe << " at step " << step;
    }
    for (const std::string& name : pool) ASSERT_EQ(form.FindComponent(name), ScanFor(form, name)) << name;
  }
}
