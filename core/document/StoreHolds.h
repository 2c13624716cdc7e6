#pragma once
// Whether the document's stores hold a kind, so that code written for every
// kind a pass names can skip the kinds that have no store.

#include "core/document/ElementStores.h"

#include <type_traits>

template <class T, class Set>
struct StoreSetHolds : std::false_type {};

template <class T, class... Kinds>
struct StoreSetHolds<T, ElementStoreSet<Kinds...>> : std::bool_constant<(std::is_same_v<T, Kinds> || ...)> {};

template <class T>
inline constexpr bool kStoreHolds = StoreSetHolds<T, ElementStores>::value;

// Calls f with the store of T when the stores hold the kind; a kind
// without a store is skipped without compiling f for it.
template <class T, class Stores, class F>
void WithStore(Stores& stores, F&& f)
{
    if constexpr (kStoreHolds<T>) {
        f(stores.template Map<T>());
    }
}
