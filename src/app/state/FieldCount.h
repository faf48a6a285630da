// Compile-time guards for the field lists (app/state/FieldList.h), so that a member added to a
// struct and not to its list stops the build.
//
// FieldCountIs<N>(object) compiles only when the object's struct has exactly N data members: a
// structured binding must name every member of a struct, no more and no fewer, which is what is
// tried here for the N given, up to 100 members. It needs all the members in one class.
//
// InitialiserCount<T>() counts what aggregate initialisation of T takes, one initialiser for
// each base and each member: T{Any{}, ...} compiles for that many and no more. It counts the
// parts of Game, and the members a struct adds to its base.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// f1, f2, ..., fN: the names a binding of N members takes.
// clang-format off
#define QF_FIELD_NAMES_1 f1
// Each macro adds one name to the list before it, so QF_FIELD_NAMES_3 expands step by step to f1,
// f2, f3. A wrong number in one link would spoil every longer list.
#define QF_FIELD_NAMES_2 QF_FIELD_NAMES_1, f2
#define QF_FIELD_NAMES_3 QF_FIELD_NAMES_2, f3
#define QF_FIELD_NAMES_4 QF_FIELD_NAMES_3, f4
#define QF_FIELD_NAMES_5 QF_FIELD_NAMES_4, f5
#define QF_FIELD_NAMES_6 QF_FIELD_NAMES_5, f6
#define QF_FIELD_NAMES_7 QF_FIELD_NAMES_6, f7
#define QF_FIELD_NAMES_8 QF_FIELD_NAMES_7, f8
#define QF_FIELD_NAMES_9 QF_FIELD_NAMES_8, f9
#define QF_FIELD_NAMES_10 QF_FIELD_NAMES_9, f10
#define QF_FIELD_NAMES_11 QF_FIELD_NAMES_10, f11
#define QF_FIELD_NAMES_12 QF_FIELD_NAMES_11, f12
#define QF_FIELD_NAMES_13 QF_FIELD_NAMES_12, f13
#define QF_FIELD_NAMES_14 QF_FIELD_NAMES_13, f14
#define QF_FIELD_NAMES_15 QF_FIELD_NAMES_14, f15
#define QF_FIELD_NAMES_16 QF_FIELD_NAMES_15, f16
#define QF_FIELD_NAMES_17 QF_FIELD_NAMES_16, f17
#define QF_FIELD_NAMES_18 QF_FIELD_NAMES_17, f18
#define QF_FIELD_NAMES_19 QF_FIELD_NAMES_18, f19
#define QF_FIELD_NAMES_20 QF_FIELD_NAMES_19, f20
#define QF_FIELD_NAMES_21 QF_FIELD_NAMES_20, f21
#define QF_FIELD_NAMES_22 QF_FIELD_NAMES_21, f22
#define QF_FIELD_NAMES_23 QF_FIELD_NAMES_22, f23
#define QF_FIELD_NAMES_24 QF_FIELD_NAMES_23, f24
#define QF_FIELD_NAMES_25 QF_FIELD_NAMES_24, f25
#define QF_FIELD_NAMES_26 QF_FIELD_NAMES_25, f26
#define QF_FIELD_NAMES_27 QF_FIELD_NAMES_26, f27
#define QF_FIELD_NAMES_28 QF_FIELD_NAMES_27, f28
#define QF_FIELD_NAMES_29 QF_FIELD_NAMES_28, f29
#define QF_FIELD_NAMES_30 QF_FIELD_NAMES_29, f30
#define QF_FIELD_NAMES_31 QF_FIELD_NAMES_30, f31
#define QF_FIELD_NAMES_32 QF_FIELD_NAMES_31, f32
#define QF_FIELD_NAMES_33 QF_FIELD_NAMES_32, f33
#define QF_FIELD_NAMES_34 QF_FIELD_NAMES_33, f34
#define QF_FIELD_NAMES_35 QF_FIELD_NAMES_34, f35
#define QF_FIELD_NAMES_36 QF_FIELD_NAMES_35, f36
#define QF_FIELD_NAMES_37 QF_FIELD_NAMES_36, f37
#define QF_FIELD_NAMES_38 QF_FIELD_NAMES_37, f38
#define QF_FIELD_NAMES_39 QF_FIELD_NAMES_38, f39
#define QF_FIELD_NAMES_40 QF_FIELD_NAMES_39, f40
#define QF_FIELD_NAMES_41 QF_FIELD_NAMES_40, f41
#define QF_FIELD_NAMES_42 QF_FIELD_NAMES_41, f42
#define QF_FIELD_NAMES_43 QF_FIELD_NAMES_42, f43
#define QF_FIELD_NAMES_44 QF_FIELD_NAMES_43, f44
#define QF_FIELD_NAMES_45 QF_FIELD_NAMES_44, f45
#define QF_FIELD_NAMES_46 QF_FIELD_NAMES_45, f46
#define QF_FIELD_NAMES_47 QF_FIELD_NAMES_46, f47
#define QF_FIELD_NAMES_48 QF_FIELD_NAMES_47, f48
#define QF_FIELD_NAMES_49 QF_FIELD_NAMES_48, f49
#define QF_FIELD_NAMES_50 QF_FIELD_NAMES_49, f50
#define QF_FIELD_NAMES_51 QF_FIELD_NAMES_50, f51
#define QF_FIELD_NAMES_52 QF_FIELD_NAMES_51, f52
#define QF_FIELD_NAMES_53 QF_FIELD_NAMES_52, f53
#define QF_FIELD_NAMES_54 QF_FIELD_NAMES_53, f54
#define QF_FIELD_NAMES_55 QF_FIELD_NAMES_54, f55
#define QF_FIELD_NAMES_56 QF_FIELD_NAMES_55, f56
#define QF_FIELD_NAMES_57 QF_FIELD_NAMES_56, f57
#define QF_FIELD_NAMES_58 QF_FIELD_NAMES_57, f58
#define QF_FIELD_NAMES_59 QF_FIELD_NAMES_58, f59
#define QF_FIELD_NAMES_60 QF_FIELD_NAMES_59, f60
#define QF_FIELD_NAMES_61 QF_FIELD_NAMES_60, f61
#define QF_FIELD_NAMES_62 QF_FIELD_NAMES_61, f62
#define QF_FIELD_NAMES_63 QF_FIELD_NAMES_62, f63
#define QF_FIELD_NAMES_64 QF_FIELD_NAMES_63, f64
#define QF_FIELD_NAMES_65 QF_FIELD_NAMES_64, f65
#define QF_FIELD_NAMES_66 QF_FIELD_NAMES_65, f66
#define QF_FIELD_NAMES_67 QF_FIELD_NAMES_66, f67
#define QF_FIELD_NAMES_68 QF_FIELD_NAMES_67, f68
#define QF_FIELD_NAMES_69 QF_FIELD_NAMES_68, f69
#define QF_FIELD_NAMES_70 QF_FIELD_NAMES_69, f70
#define QF_FIELD_NAMES_71 QF_FIELD_NAMES_70, f71
#define QF_FIELD_NAMES_72 QF_FIELD_NAMES_71, f72
#define QF_FIELD_NAMES_73 QF_FIELD_NAMES_72, f73
#define QF_FIELD_NAMES_74 QF_FIELD_NAMES_73, f74
#define QF_FIELD_NAMES_75 QF_FIELD_NAMES_74, f75
#define QF_FIELD_NAMES_76 QF_FIELD_NAMES_75, f76
#define QF_FIELD_NAMES_77 QF_FIELD_NAMES_76, f77
#define QF_FIELD_NAMES_78 QF_FIELD_NAMES_77, f78
#define QF_FIELD_NAMES_79 QF_FIELD_NAMES_78, f79
#define QF_FIELD_NAMES_80 QF_FIELD_NAMES_79, f80
#define QF_FIELD_NAMES_81 QF_FIELD_NAMES_80, f81
#define QF_FIELD_NAMES_82 QF_FIELD_NAMES_81, f82
#define QF_FIELD_NAMES_83 QF_FIELD_NAMES_82, f83
#define QF_FIELD_NAMES_84 QF_FIELD_NAMES_83, f84
#define QF_FIELD_NAMES_85 QF_FIELD_NAMES_84, f85
#define QF_FIELD_NAMES_86 QF_FIELD_NAMES_85, f86
#define QF_FIELD_NAMES_87 QF_FIELD_NAMES_86, f87
#define QF_FIELD_NAMES_88 QF_FIELD_NAMES_87, f88
#define QF_FIELD_NAMES_89 QF_FIELD_NAMES_88, f89
#define QF_FIELD_NAMES_90 QF_FIELD_NAMES_89, f90
#define QF_FIELD_NAMES_91 QF_FIELD_NAMES_90, f91
#define QF_FIELD_NAMES_92 QF_FIELD_NAMES_91, f92
#define QF_FIELD_NAMES_93 QF_FIELD_NAMES_92, f93
#define QF_FIELD_NAMES_94 QF_FIELD_NAMES_93, f94
#define QF_FIELD_NAMES_95 QF_FIELD_NAMES_94, f95
#define QF_FIELD_NAMES_96 QF_FIELD_NAMES_95, f96
#define QF_FIELD_NAMES_97 QF_FIELD_NAMES_96, f97
#define QF_FIELD_NAMES_98 QF_FIELD_NAMES_97, f98
#define QF_FIELD_NAMES_99 QF_FIELD_NAMES_98, f99
// The end of the chain and the limit of the guard. To go further, add the next macro here, a
// QF_BIND_EXACTLY for it at the end of FieldCountIs, and the new limit in the message there.
#define QF_FIELD_NAMES_100 QF_FIELD_NAMES_99, f100
// clang-format on

#define QF_BIND_EXACTLY(n)                                    \
    if constexpr (N == n) {                                   \
        [[maybe_unused]] auto& [QF_FIELD_NAMES_##n] = object; \
    } else

// Each QF_BIND_EXACTLY(n) is an `if constexpr` ending in `else`, so the hundred of them form one
// chain whose last `else` takes the closing block. N picks one branch; the others are discarded
// uninstantiated, which is why their bindings of the wrong length do no harm. With N = 3 only
// `auto& [f1, f2, f3] = object` is compiled, and it fails for a struct of two or four members. The
// binding is a reference, so nothing is copied, and T may be const.
template <std::size_t N, typename T>
void FieldCountIs(T& object) {
    // clang-format off
    QF_BIND_EXACTLY(1) QF_BIND_EXACTLY(2) QF_BIND_EXACTLY(3) QF_BIND_EXACTLY(4) QF_BIND_EXACTLY(5)
    QF_BIND_EXACTLY(6) QF_BIND_EXACTLY(7) QF_BIND_EXACTLY(8) QF_BIND_EXACTLY(9) QF_BIND_EXACTLY(10)
    QF_BIND_EXACTLY(11) QF_BIND_EXACTLY(12) QF_BIND_EXACTLY(13) QF_BIND_EXACTLY(14) QF_BIND_EXACTLY(15)
    QF_BIND_EXACTLY(16) QF_BIND_EXACTLY(17) QF_BIND_EXACTLY(18) QF_BIND_EXACTLY(19) QF_BIND_EXACTLY(20)
    QF_BIND_EXACTLY(21) QF_BIND_EXACTLY(22) QF_BIND_EXACTLY(23) QF_BIND_EXACTLY(24) QF_BIND_EXACTLY(25)
    QF_BIND_EXACTLY(26) QF_BIND_EXACTLY(27) QF_BIND_EXACTLY(28) QF_BIND_EXACTLY(29) QF_BIND_EXACTLY(30)
    QF_BIND_EXACTLY(31) QF_BIND_EXACTLY(32) QF_BIND_EXACTLY(33) QF_BIND_EXACTLY(34) QF_BIND_EXACTLY(35)
    QF_BIND_EXACTLY(36) QF_BIND_EXACTLY(37) QF_BIND_EXACTLY(38) QF_BIND_EXACTLY(39) QF_BIND_EXACTLY(40)
    QF_BIND_EXACTLY(41) QF_BIND_EXACTLY(42) QF_BIND_EXACTLY(43) QF_BIND_EXACTLY(44) QF_BIND_EXACTLY(45)
    QF_BIND_EXACTLY(46) QF_BIND_EXACTLY(47) QF_BIND_EXACTLY(48) QF_BIND_EXACTLY(49) QF_BIND_EXACTLY(50)
    QF_BIND_EXACTLY(51) QF_BIND_EXACTLY(52) QF_BIND_EXACTLY(53) QF_BIND_EXACTLY(54) QF_BIND_EXACTLY(55)
    QF_BIND_EXACTLY(56) QF_BIND_EXACTLY(57) QF_BIND_EXACTLY(58) QF_BIND_EXACTLY(59) QF_BIND_EXACTLY(60)
    QF_BIND_EXACTLY(61) QF_BIND_EXACTLY(62) QF_BIND_EXACTLY(63) QF_BIND_EXACTLY(64) QF_BIND_EXACTLY(65)
    QF_BIND_EXACTLY(66) QF_BIND_EXACTLY(67) QF_BIND_EXACTLY(68) QF_BIND_EXACTLY(69) QF_BIND_EXACTLY(70)
    QF_BIND_EXACTLY(71) QF_BIND_EXACTLY(72) QF_BIND_EXACTLY(73) QF_BIND_EXACTLY(74) QF_BIND_EXACTLY(75)
    QF_BIND_EXACTLY(76) QF_BIND_EXACTLY(77) QF_BIND_EXACTLY(78) QF_BIND_EXACTLY(79) QF_BIND_EXACTLY(80)
    QF_BIND_EXACTLY(81) QF_BIND_EXACTLY(82) QF_BIND_EXACTLY(83) QF_BIND_EXACTLY(84) QF_BIND_EXACTLY(85)
    QF_BIND_EXACTLY(86) QF_BIND_EXACTLY(87) QF_BIND_EXACTLY(88) QF_BIND_EXACTLY(89) QF_BIND_EXACTLY(90)
    QF_BIND_EXACTLY(91) QF_BIND_EXACTLY(92) QF_BIND_EXACTLY(93) QF_BIND_EXACTLY(94) QF_BIND_EXACTLY(95)
    QF_BIND_EXACTLY(96) QF_BIND_EXACTLY(97) QF_BIND_EXACTLY(98) QF_BIND_EXACTLY(99) QF_BIND_EXACTLY(100)
    // clang-format on
    {
        // Reached when no branch matched: N is 0 or above 100. A list of 101 fields stops here.
        static_assert(N == 0, "a struct of more than 100 fields: the guard counts no further");
        // A structured binding cannot have zero names, so a struct with an empty list is tested
        // for being empty instead.
        static_assert(std::is_empty_v<T>, "the list names no field of a struct that has some");
        (void)object;
    }
}

#undef QF_BIND_EXACTLY

namespace field_count {

// Converts to anything, in unevaluated code only.
struct Any {
    // Declared without a body, which is enough because it is named only inside decltype. T is
    // deduced from the member being initialised, so a nested struct or array is taken whole and
    // counts as one initialiser.
    template <typename T>
    operator T() const;
};

// Ignores its index. It exists so that a pack of indices can be expanded into as many Any types:
// the indices 0, 1, 2 give three.
template <std::size_t>
using AnyAt = Any;

// The answer when the specialisation below does not fit: T cannot be initialised with that many
// values.
template <typename T, typename Indices, typename = void>
struct Takes : std::false_type {};
// Chosen when T{Any{}, ...}, with one Any for each index, is well formed. One initialiser too many
// makes the substitution fail, which drops this specialisation without an error and leaves the
// false one.
template <typename T, std::size_t... I>
struct Takes<T, std::index_sequence<I...>, std::void_t<decltype(T{AnyAt<I>{}...})>>
    : std::true_type {};

}  // namespace field_count

// Counts upwards: with N initialisers known to fit, it tries N + 1 and stops at the first refusal.
// For a struct with one base and three members of its own, 1 to 4 are accepted and 5 is refused,
// so the result is 4. ListsEveryMember subtracts the base from that to get 3. Callers leave N at
// its default.
template <typename T, std::size_t N = 0>
constexpr std::size_t InitialiserCount() {
    // For a type with constructors the braces would call one of those, and the number accepted
    // would say nothing about its members.
    static_assert(std::is_aggregate_v<T>, "only an aggregate's initialisers are counted");
    // It must be `if constexpr`: with a plain `if` the call for N + 1 would be instantiated even
    // after a refusal, and the recursion would have no end.
    if constexpr (field_count::Takes<T, std::make_index_sequence<N + 1>>::value)
        return InitialiserCount<T, N + 1>();
    else
        return N;
}
