// Each state struct's fields listed once, by name and member, and the state hash and the state
// dump derived from those lists. A struct's list (app/state/StateFields.h) is a tuple of fields
// in the order of the hash; a field the hash leaves out says so. Whole numbers and enums are
// hashed little-endian in their own width (an enum in its underlying type's) and dumped as
// numbers, floats by their bit pattern and with 9 digits, texts length first, arrays element by
// element, and a struct by its own list.
//
// Two guards hold each list to its struct, at compile time: it names as many fields as the
// struct has, its base's included (app/state/FieldCount.h), and no member twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/StateDump.h"
#include "app/state/FieldCount.h"

// The fields of a state struct: `static constexpr auto Fields = std::make_tuple(...)` of Field
// and OutsideHash entries, one for each data member. A struct that extends another names it as
// `using Base = ...;`, and its list holds the base's fields too.
template <typename Struct>
struct FieldList;

template <typename Struct, typename Member, bool InHash>
struct FieldOf {
    static constexpr bool Hashed = InHash;
    const char* Name;  // the game's own name, as the dump shows it
    Member Struct::*Pointer;
};

template <typename Struct, typename Member>
constexpr FieldOf<Struct, Member, true> Field(const char* name, Member Struct::*pointer) {
    return {name, pointer};
}

// A field that is not part of the simulation's state (the platform behind the game, scratch
// that is worked out afresh before it is read, tables fixed at start-up that the hash has never
// covered); listed all the same, so that nothing is left out unseen.
template <typename Struct, typename Member>
constexpr FieldOf<Struct, Member, false> OutsideHash(const char* name, Member Struct::*pointer) {
    return {name, pointer};
}

template <typename T, typename = void>
struct HasFieldList : std::false_type {};
template <typename T>
struct HasFieldList<T, std::void_t<decltype(FieldList<T>::Fields)>> : std::true_type {};

template <typename List, typename = void>
struct HasBase : std::false_type {};
template <typename List>
struct HasBase<List, std::void_t<typename List::Base>> : std::true_type {};

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

namespace field_list {

template <typename A, typename B>
constexpr bool SameMember(const A& a, const B& b) {
    if constexpr (std::is_same_v<decltype(a.Pointer), decltype(b.Pointer)>)
        return a.Pointer == b.Pointer;
    else
        return false;
}

// How many entries of `fields` name the member that `field` names.
template <typename Entry, typename Tuple>
constexpr std::size_t Naming(const Entry& field, const Tuple& fields) {
    return std::apply(
        [&](const auto&... other) {
            return (std::size_t{0} + ... + (SameMember(field, other) ? 1u : 0u));
        },
        fields);
}

template <typename Tuple>
constexpr bool NoMemberTwice(const Tuple& fields) {
    return std::apply(
        [&](const auto&... field) { return (true && ... && (Naming(field, fields) == 1)); },
        fields);
}

// Holds a struct of `N` listed fields to its members, its base's and its own.
template <std::size_t N, typename T>
void ListsEveryMember(T& object) {
    using List = FieldList<std::remove_const_t<T>>;
    if constexpr (HasBase<List>::value) {
        using Base = typename List::Base;
        static_assert(std::is_base_of_v<Base, std::remove_const_t<T>>);
        // The base takes the first initialiser, the struct's own members the others.
        constexpr std::size_t own = InitialiserCount<std::remove_const_t<T>>() - 1;
        static_assert(N >= own, "a field list names fewer fields than its struct adds");
        using BaseObject = std::conditional_t<std::is_const_v<T>, const Base, Base>;
        FieldCountIs<N - own>(static_cast<BaseObject&>(object));
    } else {
        FieldCountIs<N>(object);
    }
}

}  // namespace field_list

// Calls visit(name, value, hashed) for every field of `object` in its list's order; `value` is
// const when `object` is, and `hashed` is std::true_type or std::false_type.
template <typename T, typename Visit>
void VisitFields(T& object, Visit&& visit) {
    using Struct = std::remove_const_t<T>;
    static_assert(HasFieldList<Struct>::value, "every state struct lists its fields");
    constexpr auto& fields = FieldList<Struct>::Fields;
    static_assert(field_list::NoMemberTwice(fields), "a field list names a member twice");
    field_list::ListsEveryMember<std::tuple_size_v<std::decay_t<decltype(fields)>>>(object);
    std::apply(
        [&](const auto&... field) {
            (visit(field.Name, object.*(field.Pointer),
                   std::bool_constant<std::decay_t<decltype(field)>::Hashed>{}),
             ...);
        },
        fields);
}

template <typename T>
void HashValue(Fnv1a& hash, const T& value);

// Every field in the hash, in the list's order.
template <typename T>
void HashFields(Fnv1a& hash, const T& object) {
    VisitFields(object, [&](const char*, const auto& value, auto hashed) {
        if constexpr (decltype(hashed)::value)
            HashValue(hash, value);
    });
}

template <typename T>
void HashValue(Fnv1a& hash, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        hash.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        HashValue(hash, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= 8, "whole numbers are hashed up to 64 bits");
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        if constexpr (sizeof(T) == 1)
            hash.Byte(bits);
        else if constexpr (sizeof(T) == 2)
            hash.U16(bits);
        else if constexpr (sizeof(T) == 4)
            hash.U32(bits);
        else
            hash.U64(bits);
    } else if constexpr (std::is_same_v<T, float>) {
        hash.F32(value);
    } else if constexpr (std::is_same_v<T, double>) {
        hash.F64(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        hash.Text(value);
    } else if constexpr (IsStdArray<T>::value) {
        for (const auto& element : value)
            HashValue(hash, element);
    } else {
        HashFields(hash, value);
    }
}

// What the dump can show of a field: numbers, enums (as numbers), texts, points and arrays of
// them.
template <typename T>
constexpr bool Dumpable() {
    if constexpr (IsStdArray<T>::value)
        return Dumpable<typename T::value_type>();
    else
        return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
               std::is_same_v<T, Vector3>;
}

template <typename T>
DumpJson DumpValue(const T& value) {
    static_assert(Dumpable<T>(), "the dump shows numbers, texts, points and arrays of them");
    if constexpr (std::is_enum_v<T>) {
        return DumpValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return DumpFloat(value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return DumpVector(value);
    } else if constexpr (IsStdArray<T>::value) {
        DumpJson elements = DumpJson::array();
        for (const auto& element : value)
            elements.push_back(DumpValue(element));
        return elements;
    } else {
        return DumpJson(value);
    }
}

// Adds to `into` the fields of `object` that `names` gives, in that order, each under its own
// name. A name that is not a field the dump can show is a fault in the dump's format.
template <typename T>
void DumpFields(const T& object, std::initializer_list<const char*> names, DumpJson& into) {
    for (const char* name : names) {
        bool found = false;
        VisitFields(object, [&](const char* field, const auto& value, auto) {
            if constexpr (Dumpable<std::decay_t<decltype(value)>>()) {
                if (!found && std::strcmp(field, name) == 0) {
                    into[name] = DumpValue(value);
                    found = true;
                }
            }
        });
        if (!found)
            throw std::logic_error(std::string("the state dump names no field ") + name);
    }
}
