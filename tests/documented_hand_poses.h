// The eighteen hand poses as the operators' documentation lists them: every
// joint vector by value, and the vectors each pose commands in order.
#ifndef DOCUMENTED_HAND_POSES_H
#define DOCUMENTED_HAND_POSES_H

#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

using DocumentedVector = std::array<int, 12>;

// Joint order: thumb root, index root, middle root, ring root, little root,
// thumb swing, index swing, middle swing, thumb tip, index tip, middle tip,
// thumb rotation.
inline const std::map<std::string, DocumentedVector>& documented_vectors()
{
    // Built on the first call and shared by reference after that. The map is sorted by name as
    // text, so "aging 10" comes before "aging 2"; the order of play comes from documented_poses(),
    // not from walking this map. Names must be unique, since a second entry with the same name is
    // dropped without an error, and a row with fewer than twelve numbers would still compile, with
    // zeros for the missing joints. Values may repeat under other names: "aging 19" equals "bottle
    // 2".
    static const std::map<std::string, DocumentedVector> v = {
        {"palm", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1225}},
        {"card 1", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 350}},
        {"card 2", {1451, 912, 2000, 2000, 2000, 1281, 1000, 1000, 655, 504, 2000, 795}},
        {"bottle 1", {2000, 2000, 2000, 2000, 2000, 927, 1000, 1000, 2000, 2000, 2000, 1054}},
        {"bottle 2", {1517, 0, 0, 0, 0, 802, 1000, 1000, 461, 0, 0, 1138}},
        {"opposition 1", {1733, 1180, 2000, 2000, 2000, 1081, 1000, 1000, 607, 764, 2000, 1049}},
        {"opposition 2", {2000, 2000, 899, 2000, 2000, 663, 1000, 1000, 706, 2000, 854, 851}},
        {"opposition 3", {1748, 2000, 2000, 988, 2000, 721, 1000, 1000, 888, 2000, 2000, 591}},
        {"opposition 4", {2000, 2000, 2000, 2000, 1086, 228, 1000, 1000, 764, 2000, 2000, 496}},
        {"index 1", {2000, 2000, 405, 198, 375, 2000, 1000, 1000, 2000, 2000, 352, 0}},
        {"index 2", {1366, 2000, 238, 141, 170, 1544, 1000, 1000, 855, 2000, 211, 643}},
        {"fist", {1921, 555, 414, 601, 551, 1867, 1000, 1000, 652, 247, 352, 1110}},
        {"OK", {2000, 1489, 1965, 2000, 2000, 1445, 1000, 1000, 758, 934, 2000, 890}},
        {"heart", {1040, 678, 555, 205, 141, 2000, 1000, 1000, 1551, 1797, 529, 775}},
        {"thumbs up", {2000, 476, 361, 120, 163, 2000, 1000, 1000, 2000, 485, 520, 2000}},
        {"ILY", {2000, 2000, 247, 205, 2000, 2000, 854, 1000, 2000, 2000, 247, 1692}},
        {"two 1", {2000, 2000, 2000, 325, 304, 2000, 1000, 1000, 2000, 2000, 2000, 0}},
        {"two 2", {1348, 2000, 2000, 325, 304, 1399, 1000, 1000, 1278, 2000, 2000, 300}},
        {"three", {831, 2000, 2000, 2000, 181, 1622, 1000, 1000, 730, 2000, 2000, 461}},
        {"four", {678, 2000, 2000, 2000, 2000, 2000, 811, 1000, 767, 2000, 2000, 0}},
        {"six", {2000, 502, 520, 622, 2000, 2000, 1000, 1000, 2000, 520, 432, 1419}},
        {"seven", {1400, 120, 103, 1364, 1364, 1414, 1000, 1000, 2000, 1683, 1612, 221}},
        {"eight", {2000, 2000, 264, 360, 318, 1924, 1000, 1000, 2000, 2000, 344, 775}},
        {"nine 1", {2000, 2000, 520, 254, 290, 2000, 1000, 1000, 2000, 2000, 537, 0}},
        {"nine 2", {2000, 2000, 520, 254, 290, 2000, 1000, 1000, 1008, 802, 537, 0}},
        {"aging 1", {2000, 2000, 2000, 2000, 0, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
        {"aging 2", {2000, 2000, 2000, 0, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
        {"aging 3", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 0, 1527}},
        {"aging 4", {2000, 2000, 0, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 0, 1527}},
        {"aging 5", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 0, 2000, 1527}},
        {"aging 6", {2000, 0, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 0, 2000, 1527}},
        {"aging 7", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
        {"aging 8", {2000, 0, 0, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
        {"aging 9", {2000, 0, 0, 2000, 2000, 2000, 1000, 1000, 2000, 0, 0, 1527}},
        {"aging 10", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
        {"aging 11", {2000, 0, 0, 2000, 2000, 2000, 1000, 1000, 2000, 0, 0, 1527}},
        {"aging 12", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
        {"aging 13", {708, 2000, 2000, 2000, 2000, 1198, 1000, 1000, 360, 2000, 2000, 2000}},
        {"aging 14", {2000, 2000, 2000, 0, 0, 0, 0, 2000, 2000, 2000, 2000, 2000}},
        {"aging 15", {2000, 2000, 2000, 0, 0, 2000, 2000, 2000, 2000, 2000, 2000, 2000}},
        {"aging 16", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
        {"aging 17", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 350}},
        {"aging 18", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 2000}},
        {"aging 19", {1517, 0, 0, 0, 0, 802, 1000, 1000, 461, 0, 0, 1138}},
        {"aging 20", {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 1527}},
    };
    return v;
}

// Links a pose to its vectors by name: each entry must match a key of documented_vectors()
// exactly, which the compiler cannot check. A one-step pose has a single entry, "fist" for
// example.
struct DocumentedPose {
    const char* name;
    std::vector<std::string> vectors;  // the steps' vectors, in order
};

// Yields "aging 1" to "aging 20" in numeric order, the order in which the first pose commands
// them; the range must match the aging keys in documented_vectors().
inline std::vector<std::string> aging_names()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i)
        names.push_back("aging " + std::to_string(i));
    return names;
}

// By pose index.
inline const std::vector<DocumentedPose>& documented_poses()
{
    // The place in this list is the index, from 0 for the twenty aging steps to 17 for the last
    // entry, so a pose inserted in the middle shifts the ones after it. Index and digit do not
    // line up: 数字4 is at 13 and 数字6 at 14.
    static const std::vector<DocumentedPose> p = {
        {"老化测试", aging_names()},
        {"2mm卡片抓取", {"card 1", "card 2"}},
        {"抓握水瓶及负载", {"bottle 1", "bottle 2"}},
        {"对指", {"opposition 1", "opposition 2", "opposition 3", "opposition 4"}},
        {"食指", {"index 1", "index 2"}},
        {"掌心向前", {"palm"}},
        {"拳头", {"fist"}},
        {"OK", {"OK"}},
        {"单手比心", {"heart"}},
        {"点赞", {"thumbs up"}},
        {"ILY", {"ILY"}},
        {"数字2", {"two 1", "two 2"}},
        {"数字3", {"three"}},
        {"数字4", {"four"}},
        {"数字6", {"six"}},
        {"数字7", {"seven"}},
        {"数字8", {"eight"}},
        {"数字9", {"nine 1", "nine 2"}},
    };
    return p;
}

// Turns a vector into one line of text, so that two vectors compare as strings and a mismatch
// shows all twelve values. "card 1" becomes
// 2000,2000,2000,2000,2000,2000,1000,1000,2000,2000,2000,350, without spaces or a trailing comma.
inline QString vector_text(const DocumentedVector& v)
{
    QStringList parts;
    for (int x : v)
        parts << QString::number(x);
    return parts.join(QLatin1Char(','));
}

// Gives the same text for a list whose length is not fixed. A wrong length gives "size 11", say,
// which never equals the text of a documented vector, so a comparison fails and names the length.
inline QString vector_text(const QVector<int>& v)
{
    // This has to come before the copy, which has no bound of its own and would run past the array
    // for a longer list.
    if (v.size() != 12)
        return QStringLiteral("size %1").arg(v.size());
    DocumentedVector a{};
    std::copy(v.begin(), v.end(), a.begin());
    // Resolves to the array overload, so both kinds of vector are formatted by the same code.
    return vector_text(a);
}

#endif
