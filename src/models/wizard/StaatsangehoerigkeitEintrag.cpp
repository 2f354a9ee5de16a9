#include "models/wizard/StaatsangehoerigkeitEintrag.h"

namespace norvana {

namespace {

QString _alsText(const Json& eintrag, const char* key)
{
    const Json* f = json::feld(eintrag, key);
    if (!f || f->is_null())
        return {};
    if (f->is_string())
        return json::q(f->get<std::string>()).trimmed();
    return json::q(f->dump()).trimmed();
}

} // namespace

StaatsangehoerigkeitEintrag StaatsangehoerigkeitEintrag::ausJson(const Json& eintrag)
{
    return {_alsText(eintrag, "bezeichnung"), _alsText(eintrag, "kontinent")};
}

} // namespace norvana
