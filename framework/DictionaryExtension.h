// Tolerant map operations; each returns the map it was given, except TryGet.
#pragma once

namespace Corvane {

struct DictionaryExtension {
    template <class Map, class K, class V>
    static Map& TryAdd(Map& self, const K& key, V&& value) {
        self.try_emplace(key, std::forward<V>(value));
        return self;
    }
    template <class Map, class K>
    static Map& TryRemove(Map& self, const K& key) {
        self.erase(key);
        return self;
    }
    // The value for `key`, or the value type's default when absent.
    template <class Map, class K>
    [[nodiscard]] static typename Map::mapped_type TryGet(const Map& self, const K& key) {
        auto it = self.find(key);
        return it == self.end() ? typename Map::mapped_type{} : it->second;
    }
    template <class Map, class K, class V>
    static Map& AddOrReplace(Map& self, const K& key, V&& value) {
        self.insert_or_assign(key, std::forward<V>(value));
        return self;
    }
};

}  // namespace Corvane
