-- Personnel: employees, enterprises (departments) and posts.
-- The database is created with the default character set WIN1251 (dialect 3).

-- Identification of the database, read by the programs' connection check.
create table Sys (
  Param   varchar(50) not null,
  Content varchar(255),
  constraint PK_SYS primary key (Param)
);

create table Firm (
  FirmCode integer not null,
  FirmName varchar(200),
  constraint PK_FIRM primary key (FirmCode)
);

create table Post (
  PostCode integer not null,
  PostName varchar(200),
  constraint PK_POST primary key (PostCode)
);

-- An employee may have no firm and no post. A firm or post that employees still refer to
-- cannot be deleted: the lists refuse such a delete with the names of those employees, and
-- the database refuses it as well.
create table Person (
  PersCode integer not null,
  Fio      varchar(102),
  FirmCode integer,
  PostCode integer,
  constraint PK_PERSON primary key (PersCode),
  constraint FK_PERSON_FIRM foreign key (FirmCode) references Firm (FirmCode),
  constraint FK_PERSON_POST foreign key (PostCode) references Post (PostCode)
);

create generator GN_PERSCODE;
create generator GN_FIRMCODE;
create generator GN_POSTCODE;

insert into Sys (Param, Content) values ('VersionDB', '3.0.1.3');
insert into Sys (Param, Content) values ('DBType', 'Person');
