'''The session's accessibility service: where the AT-SPI bus is and whether
accessibility is switched on. The AT-SPI bus of the tests is the session
bus itself.'''

import os

import dbus

BUS_NAME = 'org.a11y.Bus'
MAIN_OBJ = '/org/a11y/bus'
MAIN_IFACE = 'org.a11y.Bus'
SYSTEM_BUS = False


def load(mock, _parameters):
    address = os.environ['DBUS_SESSION_BUS_ADDRESS']
    mock.AddMethod(MAIN_IFACE, 'GetAddress', '', 's', f'ret = "{address}"')
    mock.AddProperties('org.a11y.Status', dbus.Dictionary({
        'IsEnabled': True,
        'ScreenReaderEnabled': False,
    }, signature='sv'))
