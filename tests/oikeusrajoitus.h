#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

// While alive, this process obeys file permissions even when it runs as
// root: the capabilities that let root read and write any file are taken
// out of the effective set (and put back at the end). For a user other than
// root it changes nothing. Tests of read-only and unreadable files use it.
class OikeusRajoitus {
public:
    OikeusRajoitus()
    {
        if (!lue(m_ennen))
            return;
        __user_cap_data_struct rajattu[2] = {m_ennen[0], m_ennen[1]};
        for (int kyky : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            rajattu[kyky / 32].effective &= ~(1u << (kyky % 32));
        m_voimassa = kirjoita(rajattu);
    }
    ~OikeusRajoitus()
    {
        if (m_voimassa)
            kirjoita(m_ennen);
    }
    OikeusRajoitus(const OikeusRajoitus &) = delete;
    OikeusRajoitus &operator=(const OikeusRajoitus &) = delete;

    // False when the permissions could not be made to count (root without
    // the right to change its capabilities): the caller skips its check.
    bool voimassa() const { return m_voimassa || geteuid() != 0; }

private:
    static bool lue(__user_cap_data_struct (&data)[2])
    {
        __user_cap_header_struct otsake{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capget, &otsake, data) == 0;
    }
    static bool kirjoita(__user_cap_data_struct (&data)[2])
    {
        __user_cap_header_struct otsake{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capset, &otsake, data) == 0;
    }

    __user_cap_data_struct m_ennen[2] = {};
    bool m_voimassa = false;
};
